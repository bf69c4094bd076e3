#pragma once

#include <string>

// How the window shows its frames. Where SDL's accelerated renderer is a
// real graphics card, through it; where it is itself a software rasterizer
// (no graphics card: llvmpipe and the like) it costs several times what the
// game's own drawing does, and the window's own surface with a plain scaled
// copy of the changed parts is by far the cheaper.
struct PresentationPath {
    enum class Kind { Renderer, WindowSurface };
    Kind kind = Kind::WindowSurface;
    // Said once in the log: which path and why.
    std::string reason;
};

// Is a renderer (SDL's renderer name, and OpenGL's GL_RENDERER text when it
// is an OpenGL one, else empty) drawing in software?
bool drawsInSoftware(const std::string& rendererName, const std::string& glRenderer);

// Do the device nodes under `devices` (/dev) hold a graphics card's: a DRM
// card or render node, or NVIDIA's own? Without one an accelerated renderer
// can only draw in software. Always true where the nodes cannot be told.
bool mayHaveGraphicsCard(const std::string& devices);

// Looks at what SDL's accelerated renderer is on this machine, through a
// hidden window of its own (SDL's video must be up).
PresentationPath choosePresentationPath();
