// PNG and JPEG files into premultiplied ARGB32 surfaces, the only pixel
// format the renderer draws from.
#include <cairo.h>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <jpeglib.h>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/file_system.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

enum class ImageKind { Png, Jpeg, Unknown };

struct Head {
    ImageKind kind = ImageKind::Unknown;
    // A PNG's size, from its header chunk; a JPEG's is read by libjpeg.
    uint32_t pngWidth = 0, pngHeight = 0;
};

uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

Head sniff(std::string_view data) {
    Head head;
    // Signature, then the header chunk: length, "IHDR", width, height.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t got = data.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got >= 8 && std::memcmp(bytes, kPng, 8) == 0) {
        head.kind = ImageKind::Png;
        if (got >= 24 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
            head.pngWidth = bigEndian32(bytes + 16);
            head.pngHeight = bigEndian32(bytes + 20);
        }
    } else if (got >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        head.kind = ImageKind::Jpeg;
    }
    return head;
}

bool usableSize(uint32_t width, uint32_t height) {
    return width <= kMaxImageSide && height <= kMaxImageSide && uint64_t{width} * height <= kMaxImagePixels;
}

std::string sizeProblem(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(kMaxImageSide) + " a side or " + std::to_string(kMaxImagePixels) + " in all";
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

// Cairo pulls a PNG's bytes through this: the very bytes whose header was checked.
struct PngSource {
    std::string_view rest;
};

cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    if (source->rest.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->rest.data(), length);
    source->rest.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodePng(std::string_view bytes, const Head& head, std::string& problem) {
    // A header cairo would refuse is its own to refuse; only a size it would decode is checked here.
    if (!usableSize(head.pngWidth, head.pngHeight)) {
        problem = sizeProblem(head.pngWidth, head.pngHeight);
        return nullptr;
    }
    PngSource source{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPngBytes, &source);
    if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        problem = std::string("damaged PNG: ") + cairo_status_to_string(status);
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

// Errors jump back to the caller's setjmp; warnings say nothing.
void catchJpegErrors(jpeg_decompress_struct* info, JpegError* error) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = jpegFail;
    error->manager.emit_message = jpegQuiet;
}

// Kept apart from decodeJpegBytes so that no object with a destructor lives in the
// frame that longjmp leaves.
bool decodeJpeg(std::string_view bytes, jpeg_decompress_struct* info, JpegError* error, cairo_surface_t** out,
                uint32_t* refusedWidth, uint32_t* refusedHeight) {
    catchJpegErrors(info, error);
    if (setjmp(error->escape)) {
        jpeg_destroy_decompress(info);
        if (*out) cairo_surface_destroy(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    // Refused before a byte of pixels is allocated: a few hundred bytes may claim gigabytes.
    if (!usableSize(info->image_width, info->image_height)) {
        *refusedWidth = info->image_width;
        *refusedHeight = info->image_height;
        jpeg_destroy_decompress(info);
        return false;
    }
    // libjpeg-turbo writes the bytes of little-endian ARGB32 directly.
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    *out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info->output_width),
                                      static_cast<int>(info->output_height));
    if (cairo_surface_status(*out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(*out);
        *out = nullptr;
        jpeg_destroy_decompress(info);
        return false;
    }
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

// Only the header: the size a JPEG claims, nothing decoded.
bool readJpegSize(std::string_view bytes, jpeg_decompress_struct* info, JpegError* error, uint32_t* width,
                  uint32_t* height) {
    catchJpegErrors(info, error);
    if (setjmp(error->escape)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    *width = info->image_width;
    *height = info->image_height;
    jpeg_destroy_decompress(info);
    return *width > 0 && *height > 0;
}

cairo_surface_t* decodeJpegBytes(std::string_view bytes, std::string& problem) {
    jpeg_decompress_struct info{};
    JpegError error{};
    cairo_surface_t* surface = nullptr;
    uint32_t refusedWidth = 0, refusedHeight = 0;
    const bool ok = decodeJpeg(bytes, &info, &error, &surface, &refusedWidth, &refusedHeight);
    if (refusedWidth || refusedHeight)
        problem = sizeProblem(refusedWidth, refusedHeight);
    else if (!ok)
        problem = "damaged JPEG";
    return ok ? surface : nullptr;
}

}  // namespace

cairo_surface_t* decodeImageSurface(std::string_view bytes, std::string* problem) {
    std::string refused;
    cairo_surface_t* surface = nullptr;
    const Head head = sniff(bytes);
    switch (head.kind) {
        case ImageKind::Png: surface = decodePng(bytes, head, refused); break;
        case ImageKind::Jpeg: surface = decodeJpegBytes(bytes, refused); break;
        case ImageKind::Unknown: refused = "neither a PNG nor a JPEG picture"; break;
    }
    if (problem) *problem = surface ? std::string() : refused;
    return surface;
}

cairo_surface_t* loadImageSurface(const std::string& path, std::string* problem) {
    // Read once and decoded from memory: what is checked is what is decoded,
    // whatever happens to the file meanwhile.
    std::string refused;
    const std::optional<std::string> bytes = FileSystem::readFileOfAtMost(path, kMaxImageFileBytes, &refused);
    if (!bytes) {
        if (problem) *problem = refused;
        return nullptr;
    }
    return decodeImageSurface(*bytes, problem);
}

std::optional<ImageSize> imageSizeOf(std::string_view bytes) {
    const Head head = sniff(bytes);
    if (head.kind == ImageKind::Png) {
        if (head.pngWidth == 0 || head.pngHeight == 0) return std::nullopt;
        return ImageSize{head.pngWidth, head.pngHeight};
    }
    if (head.kind != ImageKind::Jpeg) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegError error{};
    uint32_t width = 0, height = 0;
    if (!readJpegSize(bytes, &info, &error, &width, &height)) return std::nullopt;
    return ImageSize{width, height};
}

}  // namespace engine
