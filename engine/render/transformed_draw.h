#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pixel box [x0, x1) x [y0, y1) on a target.
struct PixelBox {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The smallest box holding both; an empty box holds nothing.
inline PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1};
}

// Draws a rectangle of a texture through any affine transform (texture
// pixels to target pixels), filtered bilinearly, in one pass that applies the
// GL rule colour = src * sf + dst * df to the premultiplied source multiplied
// per channel by `multiplier` (the tint times the opacity, 0..255 each).
// Texels outside the rectangle count as transparent, so edges are soft.
// Cairo's own transformed paths are several times slower for turned pictures
// and for tinted masks; this is the renderer's path for every draw that is
// not a whole-pixel copy. False when this build has no such path (no SSE2).
bool drawTransformed(cairo_surface_t* target, const PixelBox& clip, cairo_surface_t* texture, const PixelBox& source,
                     const Affine& textureToTarget, const uint8_t multiplier[4], BlendFunc blend);

}  // namespace engine
