/*
 * Renders one rectangle of a texture through a scaling cairo context into a new image surface,
 * then wraps that surface as a texture. Empty sizes, a failed allocation or a failed draw give
 * null instead.
 */
#include "engine/render/scaled_copy.h"

#include <cairo.h>

#include "engine/render/texture.h"

namespace engine {

Texture* makeScaledCopy(const Texture* texture, const Rect& source, Vec2 scale, Color3B tint, Vec2 centreShift,
                        int width, int height) {
    if (!texture || width <= 0 || height <= 0 || source.size.width <= 0 || source.size.height <= 0) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    // Points pass through these calls last to first: the source centre moves to zero, is scaled,
    // then lands mid-picture. With source (10,20) 40x40, scale 0.5, no shift and a 20x20 output,
    // corner (10,20) becomes (-20,-20), (-10,-10), then (0,0).
    cairo_translate(cr, width / 2.0 + centreShift.x, height / 2.0 + centreShift.y);
    cairo_scale(cr, scale.x, scale.y);
    cairo_translate(cr, -source.origin.x - source.size.width / 2.0, -source.origin.y - source.size.height / 2.0);
    cairo_rectangle(cr, source.origin.x, source.origin.y, source.size.width, source.size.height);
    cairo_clip(cr);
    cairo_surface_t* pixels = tint == kWhite ? texture->surface() : texture->variant(tint, false);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    // GOOD filters a shrink over the covered texels instead of sampling points.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    // A scale of zero leaves the context in an error state: no picture then.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(out);
    if (!drawn) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    // The reference passes to the new texture, whose destructor releases it.
    return Texture::createFromSurface(out);
}

}  // namespace engine
