/*
 * Ties input registration to the time a node spends on the running scene. The setters record what
 * is wanted and, while the node runs, bring the dispatcher or the director in line with it.
 * Entering applies the recorded wishes; leaving withdraws the registrations but keeps the wishes,
 * so a layer that comes back takes input again. The colour layer adds no state of its own: its
 * fill is the node's colour, opacity and content size.
 */
#include "engine/scene/layer.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::instance().windowSize();
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // Off the scene just the wish is stored; onEnter calls this again to register.
    if (!running_) return;
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    if (enabled && !touchRegistered_) {
        touches.addMulti(this);
        touchRegistered_ = true;
    } else if (!enabled && touchRegistered_) {
        touches.remove(static_cast<MultiTouchReceiver*>(this));
        touchRegistered_ = false;
    }
}

void Layer::setBackKeyEnabled(bool enabled) {
    backKeyEnabled_ = enabled;
    if (!running_) return;
    // Registered at most once, however often it is switched on.
    if (enabled && !backKeyRegistered_) {
        Director::instance().addBackKeyReceiver(this);
        backKeyRegistered_ = true;
    } else if (!enabled && backKeyRegistered_) {
        Director::instance().removeBackKeyReceiver(this);
        backKeyRegistered_ = false;
    }
}

void Layer::onEnter() {
    // The base call comes first because it sets running_, without which both setters below would
    // return before registering.
    Node::onEnter();
    if (touchEnabled_) setTouchEnabled(true);
    if (backKeyEnabled_) setBackKeyEnabled(true);
}

void Layer::onExit() {
    // Tests what is registered, not what is wanted, so each removal matches an earlier
    // registration.
    if (touchRegistered_) {
        Director::instance().touchDispatcher().remove(static_cast<MultiTouchReceiver*>(this));
        touchRegistered_ = false;
    }
    if (backKeyRegistered_) {
        Director::instance().removeBackKeyReceiver(this);
        backKeyRegistered_ = false;
    }
    Node::onExit();
}

ColorLayer* ColorLayer::create(Color4B color) {
    Size window = Director::instance().windowSize();
    return create(color, window.width, window.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    // Layer::init sets the window's size, so it has to run before the given size is stored.
    if (!Layer::init()) return false;
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    contentSize_ = {width, height};
    return true;
}

void ColorLayer::draw() {
    Renderer::instance().fillRect({0, 0, contentSize_.width, contentSize_.height},
                                  {color_.r, color_.g, color_.b, opacity_});
}

}  // namespace engine
