#include "host/desktop/game_window.h"

#include <cairo.h>

#include "engine/base/log.h"
#include "host/desktop/window_copy.h"

bool GameWindow::open(int width, int height, bool fullscreen) {
    const PresentationPath path = choosePresentationPath();
    path_ = path.kind;
    // A window that starts full screen is shown only once it covers the screen.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow("Chalk Studio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        engine::log("cannot open the window: %s", SDL_GetError());
        return false;
    }
    if (path_ == PresentationPath::Kind::Renderer) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            engine::log("window: no renderer after all (%s); presenting through the window's own surface",
                        SDL_GetError());
            path_ = PresentationPath::Kind::WindowSurface;
        }
    }
    // After the renderer: making it may make the window anew, where it was first put.
    if (fullscreen) {
        enterFullscreen();
        SDL_ShowWindow(window_);
    }
    if (path_ == PresentationPath::Kind::WindowSurface) {
        // SDL would otherwise give the window's surface a texture of the very renderer left out.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window_)) {
            engine::log("cannot get the window's surface: %s", SDL_GetError());
            return false;
        }
        engine::log("window: presenting through the window's own surface: %s", path.reason.c_str());
    } else {
        engine::log("window: presenting through SDL's renderer: %s", path.reason.c_str());
    }
    SDL_AddEventWatch(watchWindowEvents, this);
    return true;
}

void GameWindow::close() {
    SDL_DelEventWatch(watchWindowEvents, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (frame_) cairo_surface_destroy(frame_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    frame_ = nullptr;
}

int GameWindow::watchWindowEvents(void* self, SDL_Event* event) {
    auto* window = static_cast<GameWindow*>(self);
    // Uncovered, resized or shown again: what the window showed may be gone.
    if (event->type == SDL_WINDOWEVENT && window->window_ && event->window.windowID == SDL_GetWindowID(window->window_))
        window->wholePending_ = true;
    return 0;
}

void GameWindow::drawableSize(int& width, int& height) const {
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    else
        SDL_GetWindowSizeInPixels(window_, &width, &height);
}

bool GameWindow::isFullscreen() const {
    // The desktop flag includes the bit of plain full screen, so the whole mask is compared;
    // testing for nonzero would accept either mode.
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

void GameWindow::upload(cairo_surface_t* frame, const std::vector<engine::PixelBox>& changed) {
    if (!frame) return;
    cairo_surface_flush(frame);
    if (frame != frame_) {
        // Another surface: none of what was shown can be kept.
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_surface_reference(frame);
        wholePending_ = true;
    }
    pending_.insert(pending_.end(), changed.begin(), changed.end());
    if (renderer_) uploadToTexture(changed);
}

void GameWindow::uploadToTexture(const std::vector<engine::PixelBox>& changed) {
    int width = cairo_image_surface_get_width(frame_);
    int height = cairo_image_surface_get_height(frame_);
    bool whole = wholePending_;
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // cairo's ARGB32 is one native-endian 32-bit word per pixel, as is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The frame may be drawn smaller than the window: scaled up smoothly on the graphics card.
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        textureWidth_ = width;
        textureHeight_ = height;
        whole = true;
    }
    if (!texture_) return;
    const unsigned char* pixels = cairo_image_surface_get_data(frame_);
    const int stride = cairo_image_surface_get_stride(frame_);
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, pixels, stride);
        return;
    }
    for (const engine::PixelBox& box : changed) {
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        if (rect.w > 0 && rect.h > 0)
            SDL_UpdateTexture(texture_, &rect, pixels + static_cast<std::ptrdiff_t>(box.y0) * stride + box.x0 * 4,
                              stride);
    }
}

void GameWindow::show(const Letterbox& box) {
    if (renderer_)
        showThroughRenderer(box);
    else
        showOnSurface(box);
    pending_.clear();
    wholePending_ = false;
}

void GameWindow::showThroughRenderer(const Letterbox& box) {
    // The graphics card draws the whole window each time; only the upload was partial.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect place{box.x, box.y, box.width, box.height};
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &place);
    SDL_RenderPresent(renderer_);
}

void GameWindow::showOnSurface(const Letterbox& box) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const bool whole = wholePending_ || surface != shownSurface_ || surface->w != shownWidth_ ||
                       surface->h != shownHeight_ || box.x != shownBox_.x || box.y != shownBox_.y ||
                       box.width != shownBox_.width || box.height != shownBox_.height;
    shownSurface_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    shownBox_ = box;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (frame_)
            copyFramePart(frame_,
                          {0, 0, cairo_image_surface_get_width(frame_), cairo_image_surface_get_height(frame_)},
                          surface, box);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (!frame_ || pending_.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(pending_.size());
    for (const engine::PixelBox& part : pending_) {
        const SDL_Rect rect = copyFramePart(frame_, part, surface, box);
        if (rect.w > 0 && rect.h > 0) rects.push_back(rect);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}
