#pragma once

#include "engine/base/geometry.h"
#include "engine/core/director.h"
#include "engine/scene/sprite.h"

// The design-space rule: positions are given in a 1024 x 768 design space and
// stretched by the window's factors, x by width / 1024 and y by height / 768.
inline engine::Vec2 designFactors() {
    const engine::Size window = engine::Director::instance().windowSize();
    return {window.width * (1.0f / 1024), window.height / 768};
}

// A design point in the window; each product is formed in double precision.
inline engine::Vec2 designPoint(double x, double y) {
    const engine::Vec2 f = designFactors();
    return {static_cast<float>(x * f.x), static_cast<float>(y * f.y)};
}

// A picture at a design point, stretched by the window's factors.
inline engine::Sprite* designSprite(const char* picture, float x, float y) {
    const engine::Vec2 f = designFactors();
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setScale(f.x, f.y);
    sprite->setPosition(designPoint(x, y));
    return sprite;
}
