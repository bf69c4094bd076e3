/*
 * Turns one touch at a time into highlighting and firing of the menu's items. A touch that begins
 * on an item moves the menu from Waiting to TrackingTouch; moves shift the highlight between
 * items, and the end fires whichever item is highlighted then. The selected item and the state are
 * reset together on end, on cancel and on leaving the scene, so the next touch starts afresh.
 */
#include "engine/scene/menu.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/menu_item.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    if (!registered_) {
        Director::instance().touchDispatcher().addTargeted(this, touchPriority(), swallowsTouches());
        registered_ = true;
    }
}

void Menu::onExit() {
    // Leaving in mid-touch drops the highlight, or the item would still look pressed when the menu
    // returns.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    if (registered_) {
        // A menu is both kinds of touch receiver; the cast names the registration to withdraw, and
        // Layer::onExit handles the other.
        Director::instance().touchDispatcher().remove(static_cast<TargetedTouchReceiver*>(this));
        registered_ = false;
    }
    Layer::onExit();
}

void Menu::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Reaches the present children; one added later keeps its own opacity until the next call.
    for (Node* child : children_) child->setOpacity(opacity);
}

bool Menu::isShownInTree() const { return isVisibleInTree(); }

MenuItem* Menu::itemForTouch(Touch* touch) const {
    // A menu shrunk to nothing (inside a popup at scale 0) shows nothing to touch;
    // its transform has no inverse to bring the touch into its coordinates.
    Affine toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return nullptr;
    // The menu's own space is the parent space of its items, which is where hitRect gives their
    // boxes.
    Vec2 location = convertToNodeSpace(touch->location());
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // A zero-size box still holds its own corner point: scale 0 is tested apart.
        if (item->scaleX() == 0 || item->scaleY() == 0) continue;
        if (item->hitRect().containsPoint(location)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one touch is tracked, a second is refused.
    if (state_ != State::Waiting || !enabled_ || !isShownInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    ENGINE_SOFT_ASSERT(state_ == State::TrackingTouch, "Menu::touchMoved");
    MenuItem* item = itemForTouch(touch);
    // Sliding off all items makes this null, so lifting there fires nothing; sliding back selects
    // again.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch*) {
    ENGINE_SOFT_ASSERT(state_ == State::TrackingTouch, "Menu::touchEnded");
    // Tracking is reset before the handler runs, so if it takes the menu off the scene, onExit
    // finds no touch to undo.
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (item) {
        item->unselected();
        // The handler may take this menu off the screen; the dispatcher still
        // holds it for the rest of this frame's touches.
        retain();
        autorelease();
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    ENGINE_SOFT_ASSERT(state_ == State::TrackingTouch, "Menu::touchCancelled");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

}  // namespace engine
