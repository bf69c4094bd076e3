#include "engine/render/png_writer.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <png.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "engine/files/temporary_files.h"

namespace engine {

namespace {

// Premultiplied ARGB32 pixels to straight RGBA bytes.
void unpremultiplyRow(const uint32_t* in, unsigned char* out, int width) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = in[x], a = p >> 24;
        unsigned char* o = out + 4 * x;
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (a == 255) {
            o[0] = static_cast<unsigned char>(r);
            o[1] = static_cast<unsigned char>(g);
            o[2] = static_cast<unsigned char>(b);
        } else {
            o[0] = static_cast<unsigned char>((r * 255 + a / 2) / a);
            o[1] = static_cast<unsigned char>((g * 255 + a / 2) / a);
            o[2] = static_cast<unsigned char>((b * 255 + a / 2) / a);
        }
        o[3] = static_cast<unsigned char>(a);
    }
}

// Without C++ objects in this frame: libpng leaves it by longjmp on error.
bool encode(std::FILE* file, const unsigned char* data, int stride, int width, int height, unsigned char* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        unpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), row,
                         width);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& path) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return false;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int fd = createFreshFile(path);
    if (fd < 0) return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        return false;
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    bool ok = encode(file, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), width,
                     height, row.data());
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace engine
