/*
 * Shrinks a picture one row of blocks at a time: addRow gathers channel sums across up to factor
 * source rows, then reduced divides them into one output row. The sums are the only working memory
 * besides the two surfaces. Both entry points end in reduced, which reads 32-bit ARGB words
 * without checking the format, so a caller's own picture must already be ARGB32.
 */
#include "engine/render/image_reduction.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

namespace {

// Sums of one row of blocks: a, r, g, b per output pixel.
void addRow(const uint32_t* row, int width, int factor, std::vector<uint32_t>& sums) {
    // Adds to what sums already holds, so the caller zeroes it before each row of blocks. With
    // factor 4, columns 4 to 7 all land in entry 1, at sums[4] to sums[7].
    for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        uint32_t* sum = &sums[static_cast<std::size_t>(x / factor) * 4];
        sum[0] += p >> 24;
        sum[1] += (p >> 16) & 255;
        sum[2] += (p >> 8) & 255;
        sum[3] += p & 255;
    }
}

// Rounds to nearest, halves up: 5 over 2 gives 3. Dividing all four channels by the same count
// keeps colour no greater than alpha, as premultiplied pixels require.
uint32_t average(uint32_t sum, uint32_t count) { return (sum + count / 2) / count; }

cairo_surface_t* reduced(cairo_surface_t* picture, int factor) {
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    // Rounded up so leftover pixels get a block: width 10 by factor 4 gives 3, the last holding 2
    // columns.
    const int smallWidth = (width + factor - 1) / factor;
    const int smallHeight = (height + factor - 1) / factor;
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, smallWidth, smallHeight);
    if (cairo_surface_status(small) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(small);
        return nullptr;
    }
    cairo_surface_flush(picture);
    const unsigned char* pixels = cairo_image_surface_get_data(picture);
    unsigned char* out = cairo_image_surface_get_data(small);
    const int smallStride = cairo_image_surface_get_stride(small);
    std::vector<uint32_t> sums(static_cast<std::size_t>(smallWidth) * 4);
    for (int by = 0; by < smallHeight; ++by) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = by * factor;
        const int rows = std::min(factor, height - top);
        for (int y = top; y < top + rows; ++y)
            addRow(reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride), width, factor,
                   sums);
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<std::ptrdiff_t>(by) * smallStride);
        for (int bx = 0; bx < smallWidth; ++bx) {
            const uint32_t columns = static_cast<uint32_t>(std::min(factor, width - bx * factor));
            const uint32_t count = columns * static_cast<uint32_t>(rows);
            const uint32_t* sum = &sums[static_cast<std::size_t>(bx) * 4];
            row[bx] = average(sum[0], count) << 24 | average(sum[1], count) << 16 | average(sum[2], count) << 8 |
                      average(sum[3], count);
        }
    }
    cairo_surface_mark_dirty(small);
    return small;
}

}  // namespace

Texture* reducedTexture(cairo_surface_t* picture, int factor) {
    if (factor < 1 || !picture) return nullptr;
    return Texture::createFromSurface(reduced(picture, factor));
}

Texture* loadReducedTexture(const std::string& path, int factor) {
    if (factor < 1) return nullptr;
    cairo_surface_t* picture = loadImageSurface(path);
    if (!picture) return nullptr;
    Texture* small = reducedTexture(picture, factor);
    // The reduced surface has pixels of its own, so the full picture can go even when the
    // reduction failed.
    cairo_surface_destroy(picture);
    return small;
}

}  // namespace engine
