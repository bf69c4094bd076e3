#pragma once

#include "engine/render/blend.h"
#include "engine/render/transformed_draw.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Draws the rectangle `source` of a texture one texel to one target pixel,
// its top-left texel at target pixel (x, y), inside `clip`, by the GL rule
// colour = src * sf + dst * df, clamped, on the premultiplied texels as they
// are (no tint, full opacity). That is cairo's own operator for the blends it
// takes, to the byte, at a fraction of cairo's cost per call: a brush stroke
// is thousands of such draws of a small stamp. Only source factors zero and
// one with destination factors that keep the pixel under a transparent texel
// (one, one minus source alpha) are taken: painting, erasing and adding.
// False, with nothing drawn, for any other blend or when this build has no
// such path (no SSE2).
bool drawWholePixels(cairo_surface_t* target, const PixelBox& clip, cairo_surface_t* texture, const PixelBox& source,
                     int x, int y, BlendFunc blend);

}  // namespace engine
