#include "Classes/StrokeCanvas.h"

#include <array>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace {

// The brush as one stamp of it looks, its picture scaled and tinted once, so
// that every stamp of a move is a plain copy at a whole pixel instead of a
// filtered, scaled draw. A few are kept: the race stamps with two brushes.
struct StampPicture {
    // Held, so that a new picture can never take a forgotten one's address.
    engine::Texture* brushTexture = nullptr;
    engine::Rect brushRect;
    float scaleX = 0, scaleY = 0;
    engine::Color3B colour;
    engine::RenderTexture* picture = nullptr;
    engine::Sprite* stamp = nullptr;

    bool shows(const engine::Sprite* brush) const {
        return brushTexture == brush->texture() && brushRect == brush->textureRect() && scaleX == brush->scaleX() &&
               scaleY == brush->scaleY() && colour == brush->color();
    }
    void forget() {
        engine::releaseIfSet(brushTexture);
        engine::releaseIfSet(picture);
        engine::releaseIfSet(stamp);
    }
};

std::array<StampPicture, 4> stampPictures;
std::size_t nextStampPicture = 0;

// An even number of pixels, so the centre falls on a pixel corner.
int evenPixels(float extent) { return 2 * (static_cast<int>(std::ceil(std::fabs(extent) / 2)) + 1); }

engine::Sprite* stampFor(engine::Sprite* brush) {
    for (StampPicture& kept : stampPictures) {
        if (kept.stamp && kept.shows(brush)) return kept.stamp;
    }
    StampPicture& made = stampPictures[nextStampPicture];
    nextStampPicture = (nextStampPicture + 1) % stampPictures.size();
    made.forget();

    const engine::Size size = brush->contentSize();
    const int w = evenPixels(size.width * brush->scaleX());
    const int h = evenPixels(size.height * brush->scaleY());
    made.picture = engine::RenderTexture::create(w, h);
    made.picture->retain();
    engine::Sprite* painter = engine::Sprite::createWithTexture(brush->texture());
    painter->setTextureRect(brush->textureRect());
    painter->setScale(brush->scaleX(), brush->scaleY());
    painter->setColor(brush->color());
    painter->setBlendFunc(kPaintBlend);
    painter->setPosition(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    made.picture->begin();
    painter->visit();
    made.picture->end();

    made.stamp = engine::Sprite::createWithTexture(made.picture->sprite()->texture());
    made.stamp->retain();
    made.brushTexture = brush->texture();
    made.brushTexture->retain();
    made.brushRect = brush->textureRect();
    made.scaleX = brush->scaleX();
    made.scaleY = brush->scaleY();
    made.colour = brush->color();
    return made.stamp;
}

}  // namespace

int stamp_stroke(engine::RenderTexture* canvas, engine::Sprite* brush, engine::Vec2 current, engine::Vec2 previous,
                 engine::Vec2 offset) {
    // A still finger costs nothing, not even a begin and end of the canvas.
    if (!canvas || !brush || current == previous) return 0;
    engine::Sprite* stamp = brush->texture() ? stampFor(brush) : nullptr;
    if (stamp) {
        stamp->setBlendFunc(brush->blendFunc());
        stamp->setOpacity(brush->opacity());
    }
    canvas->begin();
    const int stamps = for_each_stamp(current, previous, offset, [&](float x, float y) {
        brush->setPosition(x, y);
        if (stamp) {
            stamp->setPosition(std::round(x), std::round(y));
            stamp->visit();
        }
    });
    canvas->end();
    return stamps;
}
