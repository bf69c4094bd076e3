/*
 * Renders a string to a texture once and draws that texture each frame. Whatever shapes the glyphs
 * (text, font, size, box, alignment) takes effect through layout(), which replaces the picture and
 * the content size together. Tint and opacity are applied in draw(), so changing them needs no new
 * layout.
 */
#include "engine/scene/text_label.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/text_renderer.h"
#include "engine/scene/draw_state.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size{}, TextAlignment::Center);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions, TextAlignment alignment) {
    TextLabel* label = new TextLabel();
    label->init();
    label->anchor_ = {0.5f, 0.5f};
    // The fields are filled directly, not through the setters, so that creation runs a single
    // layout with all of them in place.
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    label->layout();
    label->autorelease();
    return label;
}

TextLabel::~TextLabel() { releaseIfSet(rendered_); }

void TextLabel::setText(const std::string& text) {
    // Unchanged text returns before the costly layout, so a caller may set it every frame.
    if (text == text_) return;
    text_ = text;
    layout();
}

void TextLabel::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    layout();
}

// The glyphs are drawn once into a picture; frames only draw the picture.
void TextLabel::layout() {
    releaseIfSet(rendered_);
    RenderedText result = renderText(text_, resolveFont(fontName_), fontSize_, dimensions_, alignment_);
    if (result.surface) rendered_ = Texture::createFromSurface(result.surface);
    // With no surface the label takes the size of its box, which is 0 by 0 for a label created
    // without one.
    setContentSize(result.surface ? result.size : Size{dimensions_.width, dimensions_.height});
}

void TextLabel::draw() {
    if (!rendered_) return;
    Renderer::instance().drawTexture(rendered_, {Vec2{}, rendered_->contentSize()}, contentSize_, false, opacity_,
                                     color_, kBlendPremultipliedOver);
}

void TextLabel::hashOwnDrawState(DrawStateHash& hash) const {
    // The inputs of the picture are hashed, not the texture pointer, since a new texture may reuse
    // the address of a released one.
    hash.add(text_);
    hash.add(fontName_);
    hash.add(fontSize_);
    hash.add(dimensions_.width);
    hash.add(dimensions_.height);
    hash.add(alignment_);
}

}  // namespace engine
