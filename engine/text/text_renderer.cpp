/*
 * Turns a string into a Cairo image through Pango. Each call builds one layout, measures it, and
 * only then creates the surface, because both the picture's size and the drawing origin come from
 * the measured extents. The context is shared by the calls, while the layout and the font
 * description live for one call and are released on each way out.
 */
#include "engine/text/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace engine {

namespace {

// One Pango context for every label: glyph coverage in grey levels only, so
// that white text stays white with alpha (the tint is then an exact mask).
PangoContext* sharedContext() {
    // The lambda runs once, at the first call. The context then stays for the life of the process,
    // so a caller must not unref it.
    static PangoContext* context = [] {
        PangoContext* created = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(created, options);
        cairo_font_options_destroy(options);
        return created;
    }();
    return context;
}

PangoAlignment toPango(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left: return PANGO_ALIGN_LEFT;
        case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
        case TextAlignment::Center: break;
    }
    return PANGO_ALIGN_CENTER;
}

}  // namespace

RenderedText renderText(const std::string& text, const FontChoice& font, float size, Size box,
                        TextAlignment alignment) {
    RenderedText result;
    if (text.empty() || size <= 0) return result;

    PangoLayout* layout = pango_layout_new(sharedContext());
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.families.c_str());
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in units of 1/PANGO_SCALE, so with its scale of 1024 a size of 20 becomes
    // 20480. The absolute setter takes pixels; the plain one takes points, which depend on the
    // resolution.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, toPango(alignment));
    if (box.width > 0) {
        pango_layout_set_width(layout, static_cast<int>(box.width * PANGO_SCALE));
        // Lines break between words, and inside a word only when it is too long for a line of its
        // own.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }

    result.missingGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The picture holds the logical box and whatever ink reaches past it
    // (marks above Devanagari, descenders of Arabic).
    int left = std::min(ink.x, logical.x), top = std::min(ink.y, logical.y);
    int right = std::max(ink.x + ink.width, logical.x + logical.width);
    int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    // Keeps the room beside aligned lines in the picture. A centred line at x 60, 80 wide, in a
    // box of 200 gives left 0 and right 200 instead of 60 and 140.
    if (box.width > 0) {
        left = std::min(left, 0);
        right = std::max(right, static_cast<int>(std::ceil(box.width)));
    }
    int width = right - left, height = bottom - top;
    // Moves the layout down by the ink above its origin. With top -3, height 30 and a box height
    // of 50, the offset is 3 + 10 = 13 and the picture is 50 high. A text taller than its box
    // keeps its own height.
    double offsetY = -top;
    if (box.height > 0 && box.height > height) {
        offsetY += (box.height - height) / 2.0;  // the text sits in the middle of its box
        height = static_cast<int>(std::ceil(box.height));
    }
    if (width <= 0 || height <= 0) {
        g_object_unref(layout);
        return result;
    }

    result.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(result.surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, -left, offsetY);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    // Finishes pending drawing, so that the pixels can be read straight from the surface.
    cairo_surface_flush(result.surface);
    g_object_unref(layout);
    result.size = {static_cast<float>(width), static_cast<float>(height)};
    return result;
}

}  // namespace engine
