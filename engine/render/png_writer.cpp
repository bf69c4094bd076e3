#include "engine/render/png_writer.h"

#include <cairo.h>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <libdeflate.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/files/temporary_files.h"

namespace engine {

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

namespace {

// libdeflate's fastest level: a saved drawing is mostly flat paint, which
// the sub filter turns into runs of zeros that compress well even so.
constexpr int kDeflateLevel = 1;
// Each byte less the same byte of the pixel to its left.
constexpr unsigned char kSubFilter = 1;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The picture's rows as the format keeps them before compression: a filter
// byte, then the row's straight RGBA bytes through the sub filter.
std::vector<unsigned char> filteredRows(const unsigned char* data, int stride, int width, int height) {
    const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(width);
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
        row[0] = kSubFilter;
        unsigned char* bytes = row + 1;
        unpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), bytes,
                         width);
        // From the right, so each byte is taken from its unfiltered neighbour.
        for (std::size_t i = rowBytes - 2; i >= 4; --i) bytes[i] = static_cast<unsigned char>(bytes[i] - bytes[i - 4]);
    }
    return rows;
}

void putBigEndian(unsigned char* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// One chunk: length, type, data, and the CRC of type and data.
bool writeChunk(std::FILE* file, const char type[4], const unsigned char* data, std::size_t size) {
    unsigned char head[8] = {};
    putBigEndian(head, static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<unsigned char>(type[i]);
    // libdeflate starts over on a null buffer: an empty chunk's CRC is of its type alone.
    uint32_t sum = libdeflate_crc32(0, head + 4, 4);
    if (size > 0) sum = libdeflate_crc32(sum, data, size);
    unsigned char crc[4] = {};
    putBigEndian(crc, sum);
    return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(crc, 1, 4, file) == 4;
}

bool writePngFile(cairo_surface_t* surface, const std::string& path, std::string& problem) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        problem = "not an ARGB32 picture";
        return false;
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) {
        problem = "an empty picture";
        return false;
    }
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor) {
        problem = "out of memory";
        return false;
    }

    const std::vector<unsigned char> rows = filteredRows(cairo_image_surface_get_data(surface),
                                                         cairo_image_surface_get_stride(surface), width, height);
    std::vector<unsigned char> compressed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const std::size_t compressedSize =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), compressed.data(), compressed.size());
    if (compressedSize == 0) {
        problem = "cannot compress the picture";
        return false;
    }

    unsigned char header[13] = {};
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header + 4, static_cast<uint32_t>(height));
    // 8 bits a channel, RGBA; deflate, filters chosen by row, not interlaced.
    header[8] = 8;
    header[9] = 6;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    const int fd = createFreshFile(path);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        problem = std::strerror(errno);
        close(fd);
        return false;
    }
    bool ok = std::fwrite(kSignature, 1, 8, file) == 8 && writeChunk(file, "IHDR", header, sizeof header) &&
              writeChunk(file, "IDAT", compressed.data(), compressedSize) && writeChunk(file, "IEND", nullptr, 0);
    if (!ok) problem = std::strerror(errno);
    if (std::fclose(file) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& path, std::string* problem) {
    std::string reason;
    const bool written = writePngFile(surface, path, reason);
    if (problem) *problem = written ? std::string() : reason;
    return written;
}

}  // namespace engine
