/*
 * Decodes PNG and JPEG files into one common form, so the picture tests can read pixels without
 * caring about the format. The file name's ending picks the decoder: cairo's surface is copied row
 * by row, while libjpeg's RGB lines are packed into the same 32-bit layout with full alpha. Either
 * decoder's failure comes out as an empty optional. libjpeg reports fatal errors through a
 * callback, so that path jumps back into the decoding function to clean up.
 */
#include "assets/image_reader.h"

#include <cairo.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace asset_tests {

namespace {

// The length is compared first because the unsigned subtraction would wrap for a string shorter
// than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<Picture> readPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // cairo returns a surface in an error state rather than null, so the status tells of failure
    // and the surface is destroyed on this path too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    // The stride is in bytes and may include padding after each row, so the rows are copied one at
    // a time into the packed pixels.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint32_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        // ARGB32 is already premultiplied and is copied as it is. In RGB24 the top byte is unused,
        // so the alpha has to be set.
        if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
            std::memcpy(out, row, sizeof(std::uint32_t) * picture.width);
        else
            for (int x = 0; x < picture.width; ++x) out[x] = row[x] | 0xff000000u;  // RGB24: opaque
    }
    cairo_surface_destroy(surface);
    return picture;
}

// manager must stay the first member: the error callback gets a pointer to it and casts that back
// to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return to it, hence the jump.
void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Fills picture from an open JPEG file; false when libjpeg reports an error.
bool decodeJpeg(std::FILE* file, Picture& picture) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Declared before setjmp so that a jump back does not pass over the vector's construction, and
    // its memory is freed on either return.
    std::vector<unsigned char> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which fills in the defaults, and before decompression starts.
    // It makes a greyscale file give three bytes a pixel too, as the row size expects.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    row.resize(static_cast<std::size_t>(picture.width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on.
        const std::size_t y = info.output_scanline;
        unsigned char* rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // With alpha 255 premultiplied and plain colour are the same: red 255, green 128, blue 0
        // becomes 0xffff8000.
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[y * picture.width + x] =
                0xff000000u | row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Picture> readJpeg(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Picture picture;
    const bool ok = decodeJpeg(file, picture);
    // Closed before the result is looked at, so a failed decode does not leak the file.
    std::fclose(file);
    if (!ok) return std::nullopt;
    return picture;
}

}  // namespace

std::optional<Picture> readPicture(const std::string& path) {
    if (endsWith(path, ".png")) return readPng(path);
    if (endsWith(path, ".jpg")) return readJpeg(path);
    return std::nullopt;
}

}  // namespace asset_tests
