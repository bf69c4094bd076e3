/*
 * Blends a rectangle of texels onto a target at whole-pixel offsets, working directly on the pixel
 * memory. drawWholePixels checks the blend factors, cuts the rectangle to the clip and turns the
 * factors into template arguments, so the loops in blendRows make no choice of factor per pixel.
 * False means nothing was drawn and the caller must draw another way; true also covers a rectangle
 * that is clipped away entirely.
 */
#include "engine/render/whole_pixel_draw.h"

#include <algorithm>
#include <cairo.h>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include "engine/render/pixel_lanes.h"
#endif

namespace engine {

#if defined(__SSE2__)

namespace {

using namespace lanes;

// Rows of `width` texels from `in` over rows of `out`, four at a time where
// they can. Transparent texels change nothing under these blends; opaque ones
// under one minus source alpha leave only their own term.
template <BlendFactor S, BlendFactor D>
void blendRows(unsigned char* out, int outStride, const unsigned char* in, int inStride, int width, int height) {
    // The loops skip zero texels, which is right only if the destination factor then leaves the
    // pixel alone; any other factor fails to compile.
    static_assert(emptySourceKeepsPixel<D>);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (int row = 0; row < height; ++row) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(in + static_cast<std::ptrdiff_t>(row) * inStride);
        uint32_t* to = reinterpret_cast<uint32_t*>(out + static_cast<std::ptrdiff_t>(row) * outStride);
        int x = 0;
        // The bound keeps each 16-byte load inside the row: a width of 10 takes groups at 0 and 4,
        // then texels 8 and 9 singly.
        for (; x + 3 < width; x += 4) {
            __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            // The mask has one bit per byte, so 0xffff means all four texels are zero in every
            // channel, not just in alpha.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(texels, zero)) == 0xffff) continue;
            if constexpr (D == BlendFactor::OneMinusSrcAlpha) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alphas), alphas)) == 0xffff) {
                    // At alpha 255 the destination is weighted by zero, so the result is the
                    // source term alone: the texels under factor one, nothing under factor zero.
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), S == BlendFactor::One ? texels : zero);
                    continue;
                }
            }
            blendFour<S, D>(texels, to + x);
        }
        for (; x < width; ++x) {
            if (from[x] != 0) blendOne<S, D>(widen(from[x]), to + x);
        }
    }
}

// Destination factor one, or else one minus source alpha.
template <BlendFactor S>
void blendWithSource(BlendFactor d, unsigned char* out, int outStride, const unsigned char* in, int inStride,
                     int width, int height) {
    // Testing for one is enough, because drawWholePixels has already turned away destination
    // factors other than these two.
    if (d == BlendFactor::One)
        blendRows<S, BlendFactor::One>(out, outStride, in, inStride, width, height);
    else
        blendRows<S, BlendFactor::OneMinusSrcAlpha>(out, outStride, in, inStride, width, height);
}

}  // namespace

bool drawWholePixels(cairo_surface_t* target, const PixelBox& clip, cairo_surface_t* texture, const PixelBox& source,
                     int x, int y, BlendFunc blend) {
    const bool taken = (blend.source == BlendFactor::Zero || blend.source == BlendFactor::One) &&
                       (blend.destination == BlendFactor::One || blend.destination == BlendFactor::OneMinusSrcAlpha);
    unsigned char* pixels = cairo_image_surface_get_data(target);
    const unsigned char* texels = cairo_image_surface_get_data(texture);
    // Cairo gives null data for a finished surface or one that is not an image, so this has to
    // come before any pointer arithmetic.
    if (!taken || !pixels || !texels) return false;
    // Where the rectangle lands, cut to the clip.
    const PixelBox box{std::max(clip.x0, x), std::max(clip.y0, y),
                       std::min(clip.x1, x + source.x1 - source.x0), std::min(clip.y1, y + source.y1 - source.y0)};
    // An empty source rectangle ends here as well.
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return true;

    const int outStride = cairo_image_surface_get_stride(target), inStride = cairo_image_surface_get_stride(texture);
    unsigned char* out =
        pixels + static_cast<std::ptrdiff_t>(box.y0) * outStride + 4 * static_cast<std::ptrdiff_t>(box.x0);
    // What the clip cuts off the left or top is skipped in the texture too: with source.x0 = 10, x
    // = -3 and the clip starting at 0, reading starts at texel 13.
    const unsigned char* in = texels + static_cast<std::ptrdiff_t>(source.y0 + box.y0 - y) * inStride +
                              4 * static_cast<std::ptrdiff_t>(source.x0 + box.x0 - x);
    const int width = box.x1 - box.x0, height = box.y1 - box.y0;
    cairo_surface_flush(target);
    if (blend.source == BlendFactor::One)
        blendWithSource<BlendFactor::One>(blend.destination, out, outStride, in, inStride, width, height);
    else
        blendWithSource<BlendFactor::Zero>(blend.destination, out, outStride, in, inStride, width, height);
    // Cairo has to be told of pixels written behind its back; nothing outside the box was touched.
    cairo_surface_mark_dirty_rectangle(target, box.x0, box.y0, width, height);
    return true;
}

#else

// Without SSE2 the renderer keeps to cairo's own paths.
bool drawWholePixels(cairo_surface_t*, const PixelBox&, cairo_surface_t*, const PixelBox&, int, int, BlendFunc) {
    return false;
}

#endif

}  // namespace engine
