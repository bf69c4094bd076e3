#include "host/desktop/window_copy.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace {

// The window surface's layout as pixman names it; 0 when pixman has none.
pixman_format_code_t pixmanFormat(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_RGB888: return PIXMAN_x8r8g8b8;
        case SDL_PIXELFORMAT_ARGB8888: return PIXMAN_a8r8g8b8;
        case SDL_PIXELFORMAT_BGR888: return PIXMAN_x8b8g8r8;
        case SDL_PIXELFORMAT_ABGR8888: return PIXMAN_a8b8g8r8;
        case SDL_PIXELFORMAT_RGB565: return PIXMAN_r5g6b5;
        default: return static_cast<pixman_format_code_t>(0);
    }
}

// The window pixels of the box a frame part may reach: scaled up, a frame
// pixel's filter reaches half a window pixel past its own place.
SDL_Rect reached(const engine::PixelBox& part, int frameWidth, int frameHeight, const Letterbox& box) {
    const double sx = static_cast<double>(box.width) / frameWidth, sy = static_cast<double>(box.height) / frameHeight;
    const bool same = frameWidth == box.width && frameHeight == box.height;
    const int margin = same ? 0 : 1;
    const int x0 = std::clamp(static_cast<int>(std::floor((part.x0 - margin) * sx)), 0, box.width);
    const int y0 = std::clamp(static_cast<int>(std::floor((part.y0 - margin) * sy)), 0, box.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil((part.x1 + margin) * sx)), 0, box.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil((part.y1 + margin) * sy)), 0, box.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The window pixels of box pixels, within the surface should the box reach past it.
SDL_Rect clampedTo(const SDL_Surface* window, const Letterbox& box, const SDL_Rect& place) {
    const int x0 = std::max(box.x + place.x, 0), y0 = std::max(box.y + place.y, 0);
    const int x1 = std::min(box.x + place.x + place.w, window->w), y1 = std::min(box.y + place.y + place.h, window->h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The frame scaled to the box, sampled for the box pixels of `place` and
// written from the corner of `target` (whose pixel (0, 0) is box pixel `at`).
void sampleInto(cairo_surface_t* frame, const Letterbox& box, pixman_image_t* target, const SDL_Rect& place,
                int atX, int atY) {
    const int frameWidth = cairo_image_surface_get_width(frame), frameHeight = cairo_image_surface_get_height(frame);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, frameWidth, frameHeight,
                                                      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(frame)),
                                                      cairo_image_surface_get_stride(frame));
    if (!source) return;
    if (frameWidth != box.width || frameHeight != box.height) {
        // Box pixel centres onto frame pixels; the edges repeat the last pixels.
        pixman_transform_t scale;
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(frameWidth) / box.width),
                                    pixman_double_to_fixed(static_cast<double>(frameHeight) / box.height));
        pixman_image_set_transform(source, &scale);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, place.x, place.y, 0, 0, place.x - atX,
                             place.y - atY, place.w, place.h);
    pixman_image_unref(source);
}

// Where pixman cannot write the surface: sampled into pixels of our own,
// which SDL then converts.
void copyConverted(cairo_surface_t* frame, SDL_Surface* window, const Letterbox& box, const SDL_Rect& place) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, place.w, place.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return;
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, place.w, place.h,
                                                      static_cast<uint32_t*>(part->pixels), part->pitch);
    if (target) {
        sampleInto(frame, box, target, place, place.x, place.y);
        pixman_image_unref(target);
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect to{box.x + place.x, box.y + place.y, place.w, place.h};
        SDL_BlitSurface(part, nullptr, window, &to);
    }
    SDL_FreeSurface(part);
}

}  // namespace

SDL_Rect copyFramePart(cairo_surface_t* frame, const engine::PixelBox& part, SDL_Surface* window,
                       const Letterbox& box) {
    cairo_surface_flush(frame);
    const int frameWidth = cairo_image_surface_get_width(frame), frameHeight = cairo_image_surface_get_height(frame);
    SDL_Rect place = reached(part, frameWidth, frameHeight, box);
    if (place.w <= 0 || place.h <= 0) return {0, 0, 0, 0};
    const pixman_format_code_t format = pixmanFormat(window->format->format);
    if (!format) {
        static bool told = false;
        if (!told) engine::log("window: its surface's pixel format has no fast copy; SDL converts the frames");
        told = true;
        copyConverted(frame, window, box, place);
        return clampedTo(window, box, place);
    }
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return {0, 0, 0, 0};
    pixman_image_t* target =
        pixman_image_create_bits(format, window->w, window->h, static_cast<uint32_t*>(window->pixels), window->pitch);
    if (target) {
        sampleInto(frame, box, target, place, -box.x, -box.y);
        pixman_image_unref(target);
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    return clampedTo(window, box, place);
}
