#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/text/font_resolver.h"
#include "engine/text/text_alignment.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

struct RenderedText {
    cairo_surface_t* surface = nullptr;  // white glyphs with alpha; the caller owns it
    Size size;
    int missingGlyphs = 0;  // characters no font could show
};

// Shapes and draws a text with Pango (HarfBuzz shaping, fontconfig fallback,
// bidirectional lines). Size is the font's pixel size. With a box width the
// lines wrap at it and align; a box height of 0 takes what the text needs.
// An empty text gives no surface.
RenderedText renderText(const std::string& text, const FontChoice& font, float size, Size box,
                        TextAlignment alignment);

}  // namespace engine
