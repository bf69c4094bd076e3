#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/draw_state.h"

namespace engine {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite::~Sprite() { releaseIfSet(texture_); }

Sprite* Sprite::create(const std::string& file) {
    // A file that cannot be read gives an empty sprite; the cache logged it.
    return createWithTexture(TextureCache::instance().load(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = new Sprite();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createEmpty() { return createWithTexture(nullptr); }

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    releaseIfSet(texture_);
    texture_ = texture;
    // The rect stays (pictures of one size are swapped); a sprite that had no
    // picture yet takes the whole texture.
    if (texture_ && textureRect_.size.width <= 0 && textureRect_.size.height <= 0)
        setTextureRect({Vec2{}, texture_->contentSize()});
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().load(file)); }

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw() {
    if (!texture_) return;
    Renderer::instance().drawTexture(texture_, textureRect_, contentSize_, flipX_, opacity_, color_, blend_);
}

void Sprite::hashOwnDrawState(DrawStateHash& hash) const {
    hash.add(static_cast<const void*>(texture_));
    for (float value : {textureRect_.origin.x, textureRect_.origin.y, textureRect_.size.width, textureRect_.size.height})
        hash.add(value);
    hash.add(flipX_);
    hash.add(blend_.source);
    hash.add(blend_.destination);
}

}  // namespace engine
