/*
 * Derives tinted copies of a surface and answers two yes-or-no questions about its pixels.
 * TextureVariants searches a short list for the tint and alpha mode, and calls makeVariant only on
 * a miss. The copies are snapshots and the source is not part of the key, so once the source's
 * pixels change, clear() has to run before the next get(). The pixel functions keep no state
 * between calls and flush a surface before reading its memory.
 */
#include "engine/render/texture_variants.h"

#include <cairo.h>
#include <cstdint>

namespace engine {

TextureVariants::~TextureVariants() { clear(); }

void TextureVariants::clear() {
    for (Entry& entry : entries_) cairo_surface_destroy(entry.surface);
    entries_.clear();
}

bool TextureVariants::has(Color3B tint, bool squaredAlpha) const {
    for (const Entry& entry : entries_)
        if (entry.tint == tint && entry.squaredAlpha == squaredAlpha) return true;
    return false;
}

// The surface returned still belongs to the list: a later miss may evict it and clear() drops it,
// so a caller that needs it longer must take its own reference.
cairo_surface_t* TextureVariants::get(cairo_surface_t* source, Color3B tint, bool squaredAlpha) {
    ++clock_;
    for (Entry& entry : entries_) {
        if (entry.tint == tint && entry.squaredAlpha == squaredAlpha) {
            entry.lastUse = clock_;
            return entry.surface;
        }
    }
    if (entries_.size() == kMaxEntries) {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
        // An Entry does not release its surface by itself, so this must come before the erase.
        cairo_surface_destroy(entries_[oldest].surface);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    entries_.push_back({tint, squaredAlpha, makeVariant(source, tint, squaredAlpha), clock_});
    return entries_.back().surface;
}

namespace {
// Rounded x * y / 255 for bytes, and x * y * z / 255^2 for three.
inline uint32_t mul2(uint32_t x, uint32_t y) {
    // Divides by 255 without a division: for 255 * 255, t is 65153 and (65153 + 254) >> 8 is 255,
    // so full times full stays full.
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// Adding 32512, half the divisor, rounds to nearest; even 255 cubed plus that fits in 32 bits.
inline uint32_t mul3(uint32_t x, uint32_t y, uint32_t z) { return (x * y * z + 32512) / 65025; }
}  // namespace

cairo_surface_t* makeVariant(cairo_surface_t* source, Color3B tint, bool squaredAlpha) {
    cairo_surface_flush(source);
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const unsigned char* from = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(out);
    int fromStride = cairo_image_surface_get_stride(source), toStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(from + static_cast<std::ptrdiff_t>(y) * fromStride);
        uint32_t* o = reinterpret_cast<uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toStride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (squaredAlpha) {
                // The colours need the original alpha, so alpha is squared last. Untinted, a pixel
                // of 128 in all four channels becomes 64 in all four.
                r = mul3(r, tint.r, a);
                g = mul3(g, tint.g, a);
                b = mul3(b, tint.b, a);
                a = mul2(a, a);
            } else {
                // Alpha stays as it was; a tint can only lower the colours, so none rises above
                // alpha and the pixel remains validly premultiplied.
                r = mul2(r, tint.r);
                g = mul2(g, tint.g);
                b = mul2(b, tint.b);
            }
            o[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

namespace {
// Does every row of the surface pass `test(row, width)`?
template <typename RowTest>
bool everyRow(cairo_surface_t* surface, RowTest test) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Stops at the first row that fails; a surface without rows passes.
    for (int y = 0; y < h; ++y)
        if (!test(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), w)) return false;
    return true;
}
}  // namespace

bool isWhiteWithAlpha(cairo_surface_t* surface) {
    return everyRow(surface, [](const uint32_t* row, int w) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // In premultiplied form white has each colour equal to alpha: 0x80808080 passes, and
            // so does a fully transparent 0.
            if (p != ((a << 24) | (a << 16) | (a << 8) | a)) return false;
        }
        return true;
    });
}

bool isOpaque(cairo_surface_t* surface) {
    return everyRow(surface, [](const uint32_t* row, int w) {
        // The alphas of a row ANDed together: 255 only when every one is.
        uint32_t all = 0xff000000u;
        for (int x = 0; x < w; ++x) all &= row[x];
        return (all >> 24) == 255;
    });
}

}  // namespace engine
