#pragma once

#include <SDL.h>

typedef struct _cairo_surface cairo_surface_t;

// The desktop window: shows each frame surface stretched over the window.
class GameWindow {
public:
    bool open(int width, int height);
    void close();
    // Uploads the frame (premultiplied ARGB32) and presents it.
    void present(cairo_surface_t* frame);
    void drawableSize(int& width, int& height) const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};
