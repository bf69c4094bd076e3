/*
 * Keeps one Cairo image surface wrapped in a texture, and shows it through a sprite that shares
 * that texture. Drawing is redirected by pushing the surface as the renderer's target in begin()
 * and popping it in end(), so the two calls must pair up. Both end() and clear() update the
 * texture's content box and report the changed pixels, which keeps the shown picture in step with
 * the surface.
 */
#include "engine/scene/render_texture.h"

#include <cairo.h>

#include "engine/base/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/scene/draw_state.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render texture: bad size %dx%d", width, height);
        return false;
    }
    // Cairo creates image surfaces cleared to transparent.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed allocation through the surface's status rather than by a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        log("render texture: cannot allocate %dx%d", width, height);
        return false;
    }
    texture_ = Texture::createFromSurface(surface);
    // Nothing is drawn yet, so the content box starts empty and end() grows it.
    texture_->setContentBox({0, 0, 0, 0});
    sprite_ = Sprite::createWithTexture(texture_);
    // createWithTexture() returns an autoreleased sprite; this reference keeps it until the
    // destructor.
    sprite_->retain();
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    anchor_ = {0.5f, 0.5f};
    contentSize_ = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

RenderTexture::~RenderTexture() {
    // The pushed target is this texture's surface, so it must be popped before the texture is
    // released.
    if (drawingInto_) end();
    releaseIfSet(sprite_);
    releaseIfSet(texture_);
}

int RenderTexture::pixelsWide() const { return texture_->pixelsWide(); }
int RenderTexture::pixelsHigh() const { return texture_->pixelsHigh(); }

void RenderTexture::begin() {
    // Calls do not nest: a second begin() is ignored, and the first end() closes the drawing.
    if (drawingInto_) return;
    drawingInto_ = true;
    // Points (0,0)-(w,h), y up, onto the pixels, row 0 at the top.
    Affine flip{1, 0, 0, -1, 0, static_cast<double>(texture_->pixelsHigh())};
    // With a height of 200, y = 0 maps to 200, the bottom edge, and y = 200 maps to 0.
    Renderer::instance().pushTarget(texture_->surface(), flip);
}

void RenderTexture::end() {
    if (!drawingInto_) return;
    drawingInto_ = false;
    // What was drawn now joins what the picture held.
    const PixelBox touched = Renderer::instance().touchedBox();
    texture_->setContentBox(unite(texture_->contentBox(), touched));
    Renderer::instance().popTarget();
    texture_->markContentChanged(touched);
    notePictureContentChange();
}

void RenderTexture::clear(Color4F color) {
    cairo_t* cr = cairo_create(texture_->surface());
    // SOURCE replaces the pixels, alpha included; blending a transparent colour over them would
    // change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(texture_->surface());
    // Cleared to nothing, nothing is left to show.
    texture_->setContentBox(color.a > 0 ? PixelBox{0, 0, texture_->pixelsWide(), texture_->pixelsHigh()}
                                        : PixelBox{0, 0, 0, 0});
    // Even a clear to transparent reports the full area, since any pixel may have changed.
    texture_->markContentChanged({0, 0, texture_->pixelsWide(), texture_->pixelsHigh()});
    notePictureContentChange();
}

cairo_surface_t* RenderTexture::surface() const {
    cairo_surface_flush(texture_->surface());
    return texture_->surface();
}

bool RenderTexture::saveToFile(const std::string& path) const {
    std::string problem;
    if (!writePng(surface(), path, &problem)) {
        log("render texture: cannot write %s: %s", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

void RenderTexture::visit() {
    // Drawing the picture into itself would read pixels while they change.
    if (drawingInto_) return;
    Node::visit();
}

// The sprite is not added as a child, so it is visited from here.
void RenderTexture::draw() { sprite_->visit(); }

}  // namespace engine
