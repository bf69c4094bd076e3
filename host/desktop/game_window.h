#pragma once

#include <SDL.h>

#include "host/desktop/letterbox.h"

typedef struct _cairo_surface cairo_surface_t;

// The desktop window: shows the game's frame as drawn in its letterbox,
// scaled to the box, black bars around it, full screen or not.
class GameWindow {
public:
    bool open(int width, int height, bool fullscreen);
    void close();
    // Takes the frame (premultiplied ARGB32) for the following show().
    void upload(cairo_surface_t* frame);
    // Presents the last uploaded frame scaled into the box.
    void show(const Letterbox& box);
    void drawableSize(int& width, int& height) const;
    void toggleFullscreen();
    bool isFullscreen() const;
    SDL_Window* handle() const { return window_; }

private:
    void enterFullscreen();
    void leaveFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    // Where the window was before it went full screen, to go back to.
    SDL_Rect windowed_{0, 0, 0, 0};
    // Whether a window manager framed the window then, and so sizes it itself.
    bool framed_ = false;
};
