/*
 * Draws PNGs on one cairo surface and answers questions about the pixels that result. Placed
 * images add up, so a query sees everything placed before it. Callers speak in design units with y
 * upwards while surface rows run downwards, so y is flipped on the way in and again on the way
 * out. The queries read the raw pixel words, which is why they flush the surface first.
 */
#include "tables/picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
}  // namespace

// A new image surface is fully transparent, so a canvas with nothing placed holds no ink.
PictureCanvas::PictureCanvas() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)) {}

PictureCanvas::~PictureCanvas() { cairo_surface_destroy(surface_); }

bool PictureCanvas::place(const std::string& pngPath, double x, double y, double scaleX, double scaleY,
                          double rotationDegrees) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(pngPath.c_str());
    // On failure cairo returns an error surface rather than null, so it is destroyed on this path
    // too, and the canvas stays as it was.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_t* cr = cairo_create(surface_);
    // Surface rows run downwards, so a positive cairo angle turns clockwise
    // on screen, as the engine's rotation does.
    cairo_translate(cr, x, kHeight - y);
    // Cairo applies these steps to the image in reverse order: centre it on the origin, scale,
    // turn, then move to the design point. With scaleX 0.8 and 90 degrees, a pixel 100 to the
    // right of the centre comes to 80 and ends up 80 below it. Scaling after the turn would
    // squeeze the screen's axes instead of the picture's.
    cairo_rotate(cr, rotationDegrees * std::numbers::pi / 180.0);
    cairo_scale(cr, scaleX, scaleY);
    cairo_translate(cr, -cairo_image_surface_get_width(image) / 2.0, -cairo_image_surface_get_height(image) / 2.0);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return true;
}

double PictureCanvas::distanceToInk(double x, double y, double reach) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const double sx = x;
    const double sy = kHeight - y;
    // The search box is one pixel wider than the reach, because the cast to int drops the fraction
    // of the point and pixel centres sit half a pixel in. A reach of 3 gives 4 pixels to each
    // side.
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    // Starting above the reach makes "nothing found" fail a caller's comparison with reach: for 3
    // the answer is then 4.
    double best = reach + 1;
    for (int row = std::max(0, static_cast<int>(sy) - r); row <= std::min(kHeight - 1, static_cast<int>(sy) + r); ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = std::max(0, static_cast<int>(sx) - r); col <= std::min(kWidth - 1, static_cast<int>(sx) + r); ++col) {
            // The top byte of an ARGB32 pixel is its alpha, so ink is judged by cover and not by
            // colour.
            if ((pixels[col] >> 24) >= 128) {
                best = std::min(best, std::hypot(col + 0.5 - sx, row + 0.5 - sy));
            }
        }
    }
    return best;
}

std::vector<PictureCanvas::Spot> PictureCanvas::inkPixels(int minAlpha) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<Spot> spots;
    for (int row = 0; row < kHeight; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = 0; col < kWidth; ++col) {
            // Row 0 gives y 767.5 and row 767 gives y 0.5, the pixel centres seen from the lower
            // left.
            if (static_cast<int>(pixels[col] >> 24) >= minAlpha) spots.push_back({col + 0.5, kHeight - (row + 0.5)});
        }
    }
    return spots;
}

bool PictureCanvas::isLightAndOpaque(double x, double y) const {
    // Floor rather than a plain cast: -0.5 must become column -1 and be refused, where a cast
    // would give column 0.
    const int col = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(kHeight - y));
    if (col < 0 || col >= kWidth || row < 0 || row >= kHeight) return false;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + row * cairo_image_surface_get_stride(surface_))[col];
    const uint32_t red = (pixel >> 16) & 0xff;
    const uint32_t green = (pixel >> 8) & 0xff;
    // The face is cream; its dashed line is orange over cream, still light.
    return (pixel >> 24) == 0xff && red >= 200 && green >= 170;
}

std::vector<PictureCanvas::Spot> PictureCanvas::pixelsOfColour(int red, int green, int blue, int tolerance) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The channel is made signed before subtracting, since an unsigned 200 - 210 would wrap round
    // instead of giving -10.
    const auto near = [tolerance](uint32_t value, int wanted) { return std::abs(static_cast<int>(value) - wanted) <= tolerance; };
    std::vector<Spot> spots;
    for (int row = 0; row < kHeight; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = 0; col < kWidth; ++col) {
            const uint32_t pixel = pixels[col];
            // ARGB32 stores colours multiplied by alpha, so the channels equal the plain colour
            // just where alpha is full.
            if ((pixel >> 24) == 0xff && near((pixel >> 16) & 0xff, red) && near((pixel >> 8) & 0xff, green) &&
                near(pixel & 0xff, blue)) {
                spots.push_back({col + 0.5, kHeight - (row + 0.5)});
            }
        }
    }
    return spots;
}
