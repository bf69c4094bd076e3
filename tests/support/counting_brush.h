#pragma once

#include "engine/scene/sprite.h"

// A brush that counts how often it is placed. Put in a screen's place of its
// own brush (the same picture, size, colour and blending, in the same parent),
// it tells how many stamps the screen's moves made: every stamp places the
// brush once.
namespace test_support {

class CountingBrush : public engine::Sprite {
public:
    // A counting copy of `brush` joins its parent, and `brush` points at it.
    static CountingBrush* replace(engine::Sprite*& brush) {
        auto* counting = new CountingBrush();
        counting->initWithTexture(brush->texture());
        counting->autorelease();
        counting->setTextureRect(brush->textureRect());
        counting->setScale(brush->scaleX(), brush->scaleY());
        counting->setColor(brush->color());
        counting->setOpacity(brush->opacity());
        counting->setBlendFunc(brush->blendFunc());
        counting->setPosition(brush->position());
        if (brush->parent()) brush->parent()->addChild(counting, brush->zOrder());
        counting->placed = 0;
        brush = counting;
        return counting;
    }

    using engine::Sprite::setPosition;
    void setPosition(engine::Vec2 at) override {
        ++placed;
        engine::Sprite::setPosition(at);
    }

    long long placed = 0;
};

}  // namespace test_support
