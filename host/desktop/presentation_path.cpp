/*
 * Decides whether frames go through SDL's renderer or the window's own surface, testing from cheap
 * to costly: device nodes first, then an accelerated renderer in a hidden probe window, whose
 * names are searched for software rasterizers. A failure to make the probe or its renderer selects
 * the window surface, and the reason travels with the choice. GameWindow::open asks before it
 * creates its own window, and can still drop to the surface if its own renderer fails.
 */
#include "host/desktop/presentation_path.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Only the text is lowered, in its own copy, so the word must be given in lower case.
bool contains(std::string text, const char* word) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(word) != std::string::npos;
}

// OpenGL's own name for what draws, from the renderer's current context.
std::string glRendererText() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up at run time, in the context the caller's new renderer made current; a failed
    // lookup gives an empty text.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// An empty OpenGL text matches no rasterizer, so a renderer of another kind counts as hardware
// unless it is named "software".
bool drawsInSoftware(const std::string& rendererName, const std::string& glRenderer) {
    if (rendererName == "software") return true;
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (contains(glRenderer, rasterizer)) return true;
    return false;
}

bool mayHaveGraphicsCard(const std::string& devices) {
#ifdef __linux__
    // With an error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devices + "/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        const std::string name = entry.path().filename().string();
        // The digit tells a card's node from its helpers: "nvidia0" passes, "nvidiactl" does not.
        if (name.size() > 6 && name.rfind("nvidia", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[6])))
            return true;
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

PresentationPath choosePresentationPath() {
    // Trying a renderer with no card would load a whole software OpenGL, and
    // keep its tens of megabytes and its threads for as long as the game runs.
    if (!mayHaveGraphicsCard("/dev"))
        return {PresentationPath::Kind::WindowSurface, "no graphics card among the devices, so no renderer is tried"};
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16, SDL_WINDOW_HIDDEN);
    if (!probe) return {PresentationPath::Kind::WindowSurface, std::string("no window to try a renderer in: ") + SDL_GetError()};
    SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED);
    PresentationPath path;
    if (!renderer) {
        path = {PresentationPath::Kind::WindowSurface, std::string("no accelerated renderer: ") + SDL_GetError()};
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const std::string name = info.name ? info.name : "";
        // The prefix also covers "opengles2"; other renderers have no OpenGL context to ask.
        const std::string gl = name.rfind("opengl", 0) == 0 ? glRendererText() : "";
        const std::string what = "\"" + name + "\"" + (gl.empty() ? "" : " on \"" + gl + "\"");
        if (drawsInSoftware(name, gl))
            path = {PresentationPath::Kind::WindowSurface,
                    "the accelerated renderer " + what + " draws in software, with no graphics card"};
        else
            path = {PresentationPath::Kind::Renderer, "the accelerated renderer " + what + " has a graphics card"};
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(probe);
    return path;
}
