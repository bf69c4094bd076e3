// PNG and JPEG files into premultiplied ARGB32 surfaces, the only pixel
// format the renderer draws from.
#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <string>

#include "engine/render/texture.h"

namespace engine {

namespace {

enum class ImageKind { Png, Jpeg, Unknown };

ImageKind sniff(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return ImageKind::Unknown;
    unsigned char head[8] = {};
    std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got == 8 && std::memcmp(head, kPng, 8) == 0) return ImageKind::Png;
    if (got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

// Cairo gives opaque PNGs as RGB24; everything we draw from is ARGB32.
cairo_surface_t* asArgb32(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) return surface;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return converted;
}

cairo_surface_t* loadPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return asArgb32(surface);
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Kept apart from loadJpeg so that no object with a destructor lives in the
// frame that longjmp leaves.
bool decodeJpeg(std::FILE* file, jpeg_decompress_struct* info, JpegError* error, cairo_surface_t** out) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = jpegFail;
    error->manager.emit_message = jpegQuiet;
    if (setjmp(error->escape)) {
        jpeg_destroy_decompress(info);
        if (*out) cairo_surface_destroy(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    // libjpeg-turbo writes the bytes of little-endian ARGB32 directly.
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    *out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info->output_width),
                                      static_cast<int>(info->output_height));
    unsigned char* data = cairo_image_surface_get_data(*out);
    int stride = cairo_image_surface_get_stride(*out);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = data + static_cast<std::size_t>(info->output_scanline) * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    cairo_surface_mark_dirty(*out);
    return true;
}

cairo_surface_t* loadJpeg(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    jpeg_decompress_struct info{};
    JpegError error{};
    cairo_surface_t* surface = nullptr;
    bool ok = decodeJpeg(file, &info, &error, &surface);
    std::fclose(file);
    return ok ? surface : nullptr;
}

}  // namespace

cairo_surface_t* loadImageSurface(const std::string& path) {
    switch (sniff(path)) {
        case ImageKind::Png: return loadPng(path);
        case ImageKind::Jpeg: return loadJpeg(path);
        case ImageKind::Unknown: break;
    }
    return nullptr;
}

}  // namespace engine
