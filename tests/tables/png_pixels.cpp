/*
 * Decodes a PNG through cairo and copies it into a vector without row padding, so pixel (x, y) is
 * at y * width + x.
 */
#include "tables/png_pixels.h"

#include <cairo.h>

bool readPngPixels(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns an error surface rather than null, and it too is released; the outputs
        // stay untouched.
        cairo_surface_destroy(image);
        return false;
    }
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes, so it is added before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row[x];
    }
    // This frees `data` as well, so the copy comes first.
    cairo_surface_destroy(image);
    return true;
}
