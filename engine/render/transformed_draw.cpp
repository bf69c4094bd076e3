#include "engine/render/transformed_draw.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include "engine/render/pixel_lanes.h"
#endif

namespace engine {

#if defined(__SSE2__)

namespace {

using namespace lanes;

// Two neighbouring samples e0 | e1 (lanes 0-3 and 4-7) mixed by fx / 256
// towards e1: four 32-bit lanes.
inline __m128i mixAcrossWide(__m128i pair, uint32_t fx) {
    __m128i interleaved = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
    __m128i weights = _mm_set1_epi32(static_cast<int>((fx << 16) | (256 - fx)));
    return _mm_srli_epi32(_mm_madd_epi16(interleaved, weights), 8);
}

// Two pixels' mixes side by side: lanes 0-3 the first, 4-7 the second.
inline __m128i mixAcrossTwo(__m128i first, uint32_t fx0, __m128i second, uint32_t fx1) {
    return _mm_packs_epi32(mixAcrossWide(first, fx0), mixAcrossWide(second, fx1));
}

// Two rows of texel pairs (t0 | t1 in each) mixed by fy / 256 towards the lower.
inline __m128i mixDown(__m128i upper, __m128i lower, uint32_t fy) {
    __m128i wUpper = _mm_set1_epi16(static_cast<short>(256 - fy)), wLower = _mm_set1_epi16(static_cast<short>(fy));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, wUpper), _mm_mullo_epi16(lower, wLower)), 8);
}

struct Source {
    const unsigned char* data;
    int stride;
    int x0, y0, w, h;  // the rectangle, in texels
    const uint32_t* row(int y) const {
        return reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y + y0) * stride) + x0;
    }
    // Outside the rectangle texels are transparent.
    uint32_t texel(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : row(y)[x]; }
    // Texels (x, y) and (x + 1, y) as eight lanes.
    __m128i pair(int x, int y) const {
        if (y >= 0 && y < h && x >= 0 && x + 1 < w)
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row(y) + x)), _mm_setzero_si128());
        return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(texel(x + 1, y)), static_cast<int>(texel(x, y))),
                                 _mm_setzero_si128());
    }
};

struct Tint {
    __m128i lanes;  // the multiplier twice, for two pixels
    bool identity;
    __m128i apply(__m128i samples) const { return identity ? samples : scale255(samples, lanes); }
};

// Narrows the open range (from, to) of x to where `start + step * x` lies
// strictly between low and high; false when nothing is left.
bool narrow(double start, double step, double low, double high, double& from, double& to) {
    if (step == 0) return start > low && start < high;
    double a = (low - start) / step, b = (high - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    return from < to;
}

// 16.16 fixed point, rounded.
inline int32_t toFixed(double value) { return static_cast<int32_t>(std::floor(value * 65536.0 + 0.5)); }

template <BlendFactor S, BlendFactor D>
void drawRows(unsigned char* target, int stride, const PixelBox& box, const Source& source, const Affine& inverse,
              const Tint& tint) {
    const double du = inverse.a, dv = inverse.b;
    const int32_t stepU = toFixed(du);
    const int32_t stepV = toFixed(dv);
    // Upright pictures keep one texel row per target row: mix the two rows once
    // per target row, then only across.
    const bool upright = stepV == 0;
    // Reused between draws: a brush stroke is thousands of small draws.
    static thread_local std::vector<uint32_t> columns;

    for (int y = box.y0; y < box.y1; ++y) {
        double cy = y + 0.5;
        // Where the centre of pixel (0, y) samples, relative to the rectangle,
        // less half a texel: the texel grid of the bilinear taps.
        double u0 = inverse.a * 0.5 + inverse.c * cy + inverse.tx - source.x0 - 0.5;
        double v0 = inverse.b * 0.5 + inverse.d * cy + inverse.ty - source.y0 - 0.5;
        // Pixels with any tap inside: -1 < u < w and -1 < v < h. Where the
        // destination factor changes pixels by itself, only the quad's own
        // pixels (their centres inside it) may be touched.
        constexpr double kMargin = emptySourceKeepsPixel<D> ? 1.0 : 0.5;
        double from = box.x0 - 1, to = box.x1;
        if (!narrow(u0, du, -kMargin, source.w - 1 + kMargin, from, to) ||
            !narrow(v0, dv, -kMargin, source.h - 1 + kMargin, from, to))
            continue;
        int xFrom = std::max(box.x0, static_cast<int>(std::floor(from)) + 1);
        int xTo = std::min(box.x1, static_cast<int>(std::ceil(to)));
        if (xFrom >= xTo) continue;

        int32_t u = toFixed(u0 + du * xFrom);
        int32_t v = toFixed(v0 + dv * xFrom);
        uint32_t* out = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * stride);

        if (upright) {
            int iy = v >> 16;
            uint32_t fy = (static_cast<uint32_t>(v) >> 8) & 255;
            int32_t uLast = u + stepU * (xTo - 1 - xFrom);
            int first = std::max(-1, std::min(u, uLast) >> 16), last = std::min(source.w - 1, std::max(u, uLast) >> 16);
            // columns[i] is texel column first + i mixed down, two at a time; a
            // spare past the end for the last pair.
            std::size_t needed = static_cast<std::size_t>(last - first + 3);
            if (columns.size() < needed) columns.resize(needed);
            columns[needed - 1] = columns[needed - 2] = 0;
            for (int c = first; c <= last; c += 2) {
                __m128i mixed = mixDown(source.pair(c, iy), source.pair(c, iy + 1), fy);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(&columns[static_cast<std::size_t>(c - first)]),
                                 _mm_packus_epi16(mixed, mixed));
            }
            const unsigned char* base = reinterpret_cast<const unsigned char*>(columns.data());
            auto pairAt = [base, first](int32_t at) {
                return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(
                                             base + 4 * static_cast<std::ptrdiff_t>((at >> 16) - first))),
                                         _mm_setzero_si128());
            };
            auto fraction = [](int32_t at) { return (static_cast<uint32_t>(at) >> 8) & 255; };
            int x = xFrom;
            for (; x + 1 < xTo; x += 2, u += 2 * stepU) {
                int32_t next = u + stepU;
                __m128i samples = tint.apply(mixAcrossTwo(pairAt(u), fraction(u), pairAt(next), fraction(next)));
                if (emptySourceKeepsPixel<D> && _mm_movemask_epi8(_mm_cmpeq_epi16(samples, _mm_setzero_si128())) == 0xffff)
                    continue;
                blendTwo<S, D>(samples, out + x);
            }
            if (x < xTo) blendOne<S, D>(tint.apply(mixAcrossTwo(pairAt(u), fraction(u), pairAt(u), 0)), out + x);
            continue;
        }

        auto sampleAt = [&source](int32_t atU, int32_t atV) {
            int ix = atU >> 16, iy = atV >> 16;
            return mixDown(source.pair(ix, iy), source.pair(ix, iy + 1), (static_cast<uint32_t>(atV) >> 8) & 255);
        };
        auto fraction = [](int32_t at) { return (static_cast<uint32_t>(at) >> 8) & 255; };
        int x = xFrom;
        for (; x + 1 < xTo; x += 2, u += 2 * stepU, v += 2 * stepV) {
            int32_t nextU = u + stepU, nextV = v + stepV;
            __m128i samples =
                tint.apply(mixAcrossTwo(sampleAt(u, v), fraction(u), sampleAt(nextU, nextV), fraction(nextU)));
            if (emptySourceKeepsPixel<D> && _mm_movemask_epi8(_mm_cmpeq_epi16(samples, _mm_setzero_si128())) == 0xffff)
                continue;
            blendTwo<S, D>(samples, out + x);
        }
        if (x < xTo) blendOne<S, D>(tint.apply(mixAcrossTwo(sampleAt(u, v), fraction(u), sampleAt(u, v), 0)), out + x);
    }
}

template <BlendFactor S>
void drawWithSource(BlendFactor d, unsigned char* target, int stride, const PixelBox& box, const Source& source,
                    const Affine& inverse, const Tint& tint) {
    switch (d) {
        case BlendFactor::Zero: return drawRows<S, BlendFactor::Zero>(target, stride, box, source, inverse, tint);
        case BlendFactor::One: return drawRows<S, BlendFactor::One>(target, stride, box, source, inverse, tint);
        case BlendFactor::SrcAlpha:
            return drawRows<S, BlendFactor::SrcAlpha>(target, stride, box, source, inverse, tint);
        case BlendFactor::OneMinusSrcAlpha:
            return drawRows<S, BlendFactor::OneMinusSrcAlpha>(target, stride, box, source, inverse, tint);
    }
}

}  // namespace

bool drawTransformed(cairo_surface_t* target, const PixelBox& clip, cairo_surface_t* texture, const PixelBox& source,
                     const Affine& textureToTarget, const uint8_t multiplier[4], BlendFunc blendFunc) {
    if (source.x1 <= source.x0 || source.y1 <= source.y0) return true;
    Affine inverse = textureToTarget.inverted();

    // Only what the transformed rectangle can reach, with a texel of bilinear margin.
    Rect reach = textureToTarget.applyToRect(
        {static_cast<float>(source.x0 - 1), static_cast<float>(source.y0 - 1),
         static_cast<float>(source.x1 - source.x0 + 2), static_cast<float>(source.y1 - source.y0 + 2)});
    PixelBox box{std::max(clip.x0, static_cast<int>(std::floor(reach.minX()))),
                 std::max(clip.y0, static_cast<int>(std::floor(reach.minY()))),
                 std::min(clip.x1, static_cast<int>(std::ceil(reach.maxX()))),
                 std::min(clip.y1, static_cast<int>(std::ceil(reach.maxY())))};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return true;

    cairo_surface_flush(target);
    cairo_surface_flush(texture);
    Source from{cairo_image_surface_get_data(texture), cairo_image_surface_get_stride(texture), source.x0, source.y0,
                source.x1 - source.x0, source.y1 - source.y0};
    Tint tint{_mm_set_epi16(multiplier[3], multiplier[0], multiplier[1], multiplier[2], multiplier[3], multiplier[0],
                            multiplier[1], multiplier[2]),
              multiplier[0] == 255 && multiplier[1] == 255 && multiplier[2] == 255 && multiplier[3] == 255};
    unsigned char* pixels = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    switch (blendFunc.source) {
        case BlendFactor::Zero:
            drawWithSource<BlendFactor::Zero>(blendFunc.destination, pixels, stride, box, from, inverse, tint);
            break;
        case BlendFactor::One:
            drawWithSource<BlendFactor::One>(blendFunc.destination, pixels, stride, box, from, inverse, tint);
            break;
        case BlendFactor::SrcAlpha:
            drawWithSource<BlendFactor::SrcAlpha>(blendFunc.destination, pixels, stride, box, from, inverse, tint);
            break;
        case BlendFactor::OneMinusSrcAlpha:
            drawWithSource<BlendFactor::OneMinusSrcAlpha>(blendFunc.destination, pixels, stride, box, from, inverse,
                                                          tint);
            break;
    }
    cairo_surface_mark_dirty_rectangle(target, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    return true;
}

#else

// Without SSE2 the renderer keeps to cairo's own paths.
bool drawTransformed(cairo_surface_t*, const PixelBox&, cairo_surface_t*, const PixelBox&, const Affine&,
                     const uint8_t[4], BlendFunc) {
    return false;
}

#endif

}  // namespace engine
