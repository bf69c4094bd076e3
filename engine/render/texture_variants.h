#pragma once

#include <vector>

#include "engine/base/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Copies of a texture's pixels that some draws need: each channel multiplied
// by a tint, and by the pixel's alpha once more for the blends that weight the
// source by its alpha. A handful are kept, the least recently used replaced.
class TextureVariants {
public:
    TextureVariants() = default;
    TextureVariants(const TextureVariants&) = delete;
    TextureVariants& operator=(const TextureVariants&) = delete;
    ~TextureVariants();

    cairo_surface_t* get(cairo_surface_t* source, Color3B tint, bool squaredAlpha);
    bool has(Color3B tint, bool squaredAlpha) const;
    void clear();

private:
    struct Entry {
        Color3B tint;
        bool squaredAlpha;
        cairo_surface_t* surface;
        unsigned lastUse;
    };
    static constexpr std::size_t kMaxEntries = 8;
    std::vector<Entry> entries_;
    unsigned clock_ = 0;
};

// The pixel rules themselves, on premultiplied ARGB32 surfaces.
cairo_surface_t* makeVariant(cairo_surface_t* source, Color3B tint, bool squaredAlpha);
bool isWhiteWithAlpha(cairo_surface_t* surface);
bool isOpaque(cairo_surface_t* surface);

}  // namespace engine
