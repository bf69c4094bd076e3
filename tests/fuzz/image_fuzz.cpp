// The picture loader on any bytes, as the engine loads every PNG and JPEG
// (the content decides, not the name), size limit included.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/texture.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratchFile("Photo_click_1.png", data, size);
    std::string problem;
    cairo_surface_t* surface = engine::loadImageSurface(path, &problem);
    if (!surface) return 0;
    // What comes back is always a picture the game can draw from.
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || width <= 0 || height <= 0 ||
        static_cast<uint32_t>(width) > engine::kMaxImageSide || static_cast<uint32_t>(height) > engine::kMaxImageSide ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > engine::kMaxImagePixels)
        std::abort();
    cairo_surface_destroy(surface);
    return 0;
}
