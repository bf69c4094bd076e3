#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/touch_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine {

class MenuItem;

// A group of buttons: a targeted touch receiver, at a priority ahead of the
// layers' handlers, that claims a touch beginning on a visible, enabled item
// of a visible menu whose ancestors are visible, swallows it, and fires the
// item when the touch ends over it. Items are tested in child order; an item
// at scale 0 takes nothing. Placed at (0, 0) unless moved: items sit at their
// own positions in the menu's coordinates.
//
// Subclasses change which phase fires and whether the touch is swallowed by
// overriding the touch handlers and swallowsTouches()/touchPriority().
class Menu : public Layer, public TargetedTouchReceiver {
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    // Opacity passes on to the items.
    void setOpacity(uint8_t opacity) override;
    std::string className() const override { return "Menu"; }

protected:
    enum class State { Waiting, TrackingTouch };

    virtual int touchPriority() const { return kDefaultPriority; }
    virtual bool swallowsTouches() const { return true; }
    // The first visible, enabled item under the touch, in child order.
    MenuItem* itemForTouch(Touch* touch) const;
    // Is this menu and every ancestor visible?
    bool isShownInTree() const;

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

}  // namespace engine
