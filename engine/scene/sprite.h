#pragma once

#include <string>

#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// A picture. Placed by its centre by default. A missing or unreadable file
// gives an empty sprite (size 0, draws nothing) and one log line, never null.
class Sprite : public Node {
public:
    // An asset name (resolved in the asset directory) or an absolute path.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createEmpty();
    ~Sprite() override;

    Texture* texture() const { return texture_; }
    // Keeps the current texture rect: the screens swap pictures of one size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Rect textureRect() const { return textureRect_; }
    void setTextureRect(const Rect& rect);
    bool isFlippedX() const { return flipX_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw() override;
    std::string className() const override { return "Sprite"; }

protected:
    Sprite();
    void hashOwnDrawState(DrawStateHash& hash) const override;
    bool initWithTexture(Texture* texture);
    Texture* texture_ = nullptr;
    Rect textureRect_;
    bool flipX_ = false;
    BlendFunc blend_ = kBlendPremultipliedOver;
};

}  // namespace engine
