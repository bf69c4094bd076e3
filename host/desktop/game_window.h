#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/transformed_draw.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/presentation_path.h"

typedef struct _cairo_surface cairo_surface_t;

// The desktop window: shows the game's frame as drawn in its letterbox,
// scaled to the box, black bars around it, full screen or not. Only the parts
// of a frame that changed are copied and presented, through SDL's renderer
// where there is a graphics card, else through the window's own surface.
class GameWindow {
public:
    bool open(int width, int height, bool fullscreen);
    void close();
    // Takes the frame (premultiplied ARGB32) for the following show();
    // `changed` are the boxes of it (its pixels) that differ from the one
    // taken before.
    void upload(cairo_surface_t* frame, const std::vector<engine::PixelBox>& changed);
    // Presents the frame scaled into the box: what changed since the last
    // show, or all of it when the window or the box is new or was uncovered.
    void show(const Letterbox& box);
    void drawableSize(int& width, int& height) const;
    void toggleFullscreen();
    bool isFullscreen() const;
    SDL_Window* handle() const { return window_; }

private:
    void enterFullscreen();
    void leaveFullscreen();

    static int watchWindowEvents(void* self, SDL_Event* event);
    void uploadToTexture(const std::vector<engine::PixelBox>& changed);
    void showOnSurface(const Letterbox& box);
    void showThroughRenderer(const Letterbox& box);

    PresentationPath::Kind path_ = PresentationPath::Kind::WindowSurface;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    // Where the window was before it went full screen, to go back to.
    SDL_Rect windowed_{0, 0, 0, 0};
    // Whether a window manager framed the window then, and so sizes it itself.
    bool framed_ = false;
    cairo_surface_t* frame_ = nullptr;  // a reference of the last frame taken
    // Frame pixels changed since the last show; all of them when `wholePending_`.
    std::vector<engine::PixelBox> pending_;
    bool wholePending_ = true;
    // What the window surface shows, to tell when it must be filled anew.
    SDL_Surface* shownSurface_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    Letterbox shownBox_;
};
