#pragma once

#include "engine/core/touch_dispatcher.h"
#include "engine/scene/node.h"

namespace engine {

// A full-window node that can take multi-touch and the back key. It ignores
// its anchor for placement (its lower-left corner sits at its position) but
// scales about its anchor, (0.5, 0.5) by default.
class Layer : public Node, public MultiTouchReceiver {
public:
    static Layer* create();
    bool init() override;

    // Multi-touch: registered with the dispatcher while the layer runs.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Enabling twice still delivers the back key once.
    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    virtual void backKeyPressed() {}

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "Layer"; }

protected:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
    bool touchRegistered_ = false;
    bool backKeyRegistered_ = false;
};

// A layer filled with one colour; its opacity is the fill's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    void draw() override;
    std::string className() const override { return "ColorLayer"; }
};

}  // namespace engine
