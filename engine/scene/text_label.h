#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/text/text_alignment.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A line or a box of text laid out with Pango (HarfBuzz shaping, fontconfig
// fallback), so every script renders correctly. The font name is a family
// name or a font file name; unknown names resolve to the game's rounded font.
// Placed by its centre; the tint (setColor) colours the glyphs.
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    // With a box width (0: no wrapping); lines wrap at the width and align.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions, TextAlignment alignment);
    ~TextLabel() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);

    void draw() override;
    std::string className() const override { return "TextLabel"; }

protected:
    void hashOwnDrawState(DrawStateHash& hash) const override;

private:
    TextLabel() = default;
    void layout();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    class Texture* rendered_ = nullptr;
};

}  // namespace engine
