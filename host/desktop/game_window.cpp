#include "host/desktop/game_window.h"

#include <cairo.h>

#include <cstring>

#include "engine/base/log.h"

bool GameWindow::open(int width, int height, bool fullscreen) {
    // A window that starts full screen is shown only once it covers the screen.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow("Chalk Studio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        engine::log("cannot open the window: %s", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        engine::log("cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    // After the renderer: making it may make the window anew, where it was first put.
    if (fullscreen) {
        enterFullscreen();
        SDL_ShowWindow(window_);
    }
    return true;
}

void GameWindow::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void GameWindow::drawableSize(int& width, int& height) const { SDL_GetRendererOutputSize(renderer_, &width, &height); }

bool GameWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::toggleFullscreen() {
    if (isFullscreen())
        leaveFullscreen();
    else
        enterFullscreen();
}

void GameWindow::enterFullscreen() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // A window manager that frames the window sizes it for full screen and
    // back. Without one nobody does, yet SDL takes the window to have the
    // screen's size and draws a screen-sized picture into it, cropped. So an
    // unframed window covers its screen first, itself.
    int top = 0;
    framed_ = SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) == 0 && top > 0;
    SDL_Rect screen;
    if (!framed_ && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    // Full screen at the desktop's own resolution: no mode switch, the letterbox does the rest.
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("cannot switch full screen: %s", SDL_GetError());
}

void GameWindow::leaveFullscreen() {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) engine::log("cannot leave full screen: %s", SDL_GetError());
    // Nor does an unframed window get its size and place back.
    if (framed_ || windowed_.w <= 0 || windowed_.h <= 0) return;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void GameWindow::upload(cairo_surface_t* frame) {
    if (!frame) return;
    cairo_surface_flush(frame);
    int width = cairo_image_surface_get_width(frame);
    int height = cairo_image_surface_get_height(frame);
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // cairo's ARGB32 is one native-endian 32-bit word per pixel, as is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The frame may be drawn smaller than the window: scaled up smoothly, on the GPU where there is one.
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    if (!texture_) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        const unsigned char* source = cairo_image_surface_get_data(frame);
        int stride = cairo_image_surface_get_stride(frame);
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<unsigned char*>(pixels) + row * pitch, source + row * stride,
                        static_cast<size_t>(width) * 4);
        SDL_UnlockTexture(texture_);
    }
}

void GameWindow::show(const Letterbox& box) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect place{box.x, box.y, box.width, box.height};
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &place);
    SDL_RenderPresent(renderer_);
}
