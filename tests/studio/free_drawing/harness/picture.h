/*
 * Reads a PNG into memory and tells what colour it has at a point, with comparisons that allow a
 * margin in each channel. A test gets a picture from a factory that yields nothing when the file
 * cannot be read, so it must check the result before asking for colours. Design points are turned
 * into pixels first, so both ways of asking share one bounds check and one conversion from cairo's
 * premultiplied storage.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace chalk_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool near(const Rgba& other, int tolerance) const {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance && std::abs(a - other.a) <= tolerance;
    }
    // Alpha is compared with 255 as well, so a clear pixel does not pass for black.
    bool nearColour(engine::Color3B c, int tolerance) const { return near({c.r, c.g, c.b, 255}, tolerance); }
};

// A PNG read back, looked at in design coordinates (origin lower left) or in
// its own pixels (origin top left).
class Picture {
public:
    static std::optional<Picture> load(const std::string& path) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return std::nullopt;
        }
        return Picture(surface);
    }

    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // Straight (not premultiplied) colour of a pixel, origin top left.
    Rgba pixel(int x, int y) const {
        // Outside the picture reads as clear black. Design y 0 lands there in a window-sized
        // picture, since it maps to row 768.
        if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
        cairo_surface_t* s = surface_.get();
        const auto* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
        const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
        const int a = static_cast<int>(argb >> 24);
        // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128
        // = 128.
        auto straight = [a](uint32_t c) { return a == 0 ? 0 : static_cast<int>((c * 255 + static_cast<uint32_t>(a) / 2) / static_cast<uint32_t>(a)); };
        return {straight((argb >> 16) & 0xff), straight((argb >> 8) & 0xff), straight(argb & 0xff), a};
    }
    // The pixel under a design point of the 1024 x 768 window.
    Rgba at(engine::Vec2 design) const {
        return pixel(static_cast<int>(design.x), static_cast<int>(768 - design.y));
    }

private:
    struct Destroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    // Cairo wants pending drawing flushed before the pixel data is read directly.
    explicit Picture(cairo_surface_t* surface) : surface_(surface, Destroy{}) { cairo_surface_flush(surface); }
    std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace chalk_test
