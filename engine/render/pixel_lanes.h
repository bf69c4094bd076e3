#pragma once

// The GL blend rule on premultiplied ARGB32 pixels with SSE2, shared by the
// renderer's own drawing paths. Include only where __SSE2__ is defined.

#include <cstdint>
#include <emmintrin.h>

#include "engine/render/blend.h"

namespace engine::lanes {

// Pixels are worked on as four 16-bit lanes (b, g, r, a) in the low half of a
// register; sums of two 8-bit products stay below 2^16.

inline __m128i widen(uint32_t pixel) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), _mm_setzero_si128());
}

inline uint32_t narrowToPixel(__m128i lanes) {
    // packus saturates: a sum past 255 stays 255, as GL clamps.
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

// x * k / 255, rounded, lane by lane: (t + t / 256) / 256 for t = x * k + 128,
// taken as the high half of t * 257.
inline __m128i scale255(__m128i x, __m128i k) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

template <BlendFactor F>
inline __m128i weigh(__m128i lanes, __m128i sourceAlpha) {
    if constexpr (F == BlendFactor::Zero) return _mm_setzero_si128();
    else if constexpr (F == BlendFactor::One) return lanes;
    else if constexpr (F == BlendFactor::SrcAlpha) return scale255(lanes, sourceAlpha);
    else return scale255(lanes, _mm_sub_epi16(_mm_set1_epi16(255), sourceAlpha));
}

// The GL rule, colour = src * sf + dst * df, clamped, on two pixels at once:
// `source` holds both (lanes 0-3 and 4-7), `target` points at the two.
template <BlendFactor S, BlendFactor D>
inline void blendTwo(__m128i source, uint32_t* target) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i destination =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(target)), _mm_setzero_si128());
    __m128i sum = _mm_add_epi16(weigh<S>(source, alpha), weigh<D>(destination, alpha));
    // packus saturates: a sum past 255 stays 255, as GL clamps.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(sum, sum));
}

// The same on four pixels: `source` holds them as they are stored.
template <BlendFactor S, BlendFactor D>
inline void blendFour(__m128i source, uint32_t* target) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = _mm_unpacklo_epi8(source, zero), high = _mm_unpackhi_epi8(source, zero);
    __m128i lowAlpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(low, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i highAlpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(high, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
    __m128i lowSum = _mm_add_epi16(weigh<S>(low, lowAlpha), weigh<D>(_mm_unpacklo_epi8(destination, zero), lowAlpha));
    __m128i highSum =
        _mm_add_epi16(weigh<S>(high, highAlpha), weigh<D>(_mm_unpackhi_epi8(destination, zero), highAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(lowSum, highSum));
}

template <BlendFactor S, BlendFactor D>
inline void blendOne(__m128i source, uint32_t* target) {
    __m128i alpha = _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3));
    __m128i sum = _mm_add_epi16(weigh<S>(source, alpha), weigh<D>(widen(*target), alpha));
    *target = narrowToPixel(sum);
}

// A source that adds nothing leaves the pixel alone only when the destination
// factor keeps it (one, or one minus a zero alpha).
template <BlendFactor D>
constexpr bool emptySourceKeepsPixel = D == BlendFactor::One || D == BlendFactor::OneMinusSrcAlpha;

}  // namespace engine::lanes
