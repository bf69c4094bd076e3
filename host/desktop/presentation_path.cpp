#include "host/desktop/presentation_path.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace {

bool contains(std::string text, const char* word) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(word) != std::string::npos;
}

// OpenGL's own name for what draws, from the renderer's current context.
std::string glRendererText() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool drawsInSoftware(const std::string& rendererName, const std::string& glRenderer) {
    if (rendererName == "software") return true;
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (contains(glRenderer, rasterizer)) return true;
    return false;
}

PresentationPath choosePresentationPath() {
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
