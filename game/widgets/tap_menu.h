#pragma once

#include <cstdarg>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"

// The began-menu family: one-button menus that sit on a surface the child
// drags (the lesson picker's pages, the colour strips). They take touches at
// priority 0 without swallowing, so the surface beneath still moves under the
// finger, and they fire only while the touch lies inside the visible band of
// that surface, the band being chosen by `tapMenuBand`. Every touch they
// tracked sets `lessonStrokeMode` back to 2 when it ends or is cancelled.
class TapMenuBase : public engine::Menu {
public:
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // Is the point (design units) inside the band of the current
    // `tapMenuBand` mode? 1: 5 < x < 600; 2: 150 < y < 610; any other
    // mode has no band. All bounds are strict.
    static bool insideBand(engine::Vec2 point);
    // A tap ends less than 10 units from where it began, on either side.
    static bool isTap(float beganX, float endedX);

protected:
    int touchPriority() const override { return 0; }
    bool swallowsTouches() const override { return false; }

    // Does the selected item fire as the touch begins / as it ends?
    virtual bool firesAtBegan() const { return false; }
    virtual bool firesAtEnd() const { return false; }
    // Logs that a later phase arrived while no touch was tracked; each class
    // names its own source file.
    virtual void reportInvalidState(const char* handler) const = 0;

    // Where the tracked touch began or last moved, in window coordinates.
    engine::Vec2 trackPoint_;
    float beganX_ = 0;
    float endedX_ = 0;

private:
    void finishTouch();
};

// The creation statics every began-menu offers, returning its own class.
// Item lists end at the first null: create(button, NULL); create(NULL) is
// an empty menu.
template <class M>
class TapMenuFactory : public TapMenuBase {
public:
    static M* create() { return createWithArray({}); }

    static M* create(engine::MenuItem* item, ...) {
        va_list args;
        va_start(args, item);
        M* menu = createWithItems(item, args);
        va_end(args);
        return menu;
    }

    static M* createWithItems(engine::MenuItem* item, va_list args) {
        std::vector<engine::MenuItem*> items;
        if (item) {
            items.push_back(item);
            while (engine::MenuItem* next = va_arg(args, engine::MenuItem*)) items.push_back(next);
        }
        return createWithArray(items);
    }

    static M* createWithArray(const std::vector<engine::MenuItem*>& items) {
        M* menu = new M();
        if (!menu->initWithItems(items)) {
            menu->release();
            return nullptr;
        }
        engine::Size window = engine::Director::instance().windowSize();
        menu->setPosition(window.width / 2, window.height / 2);
        menu->autorelease();
        return menu;
    }

    // Builds a menu of the items, places it at (x, y) and adds it to parent.
    static M* addTo(engine::Node* parent, float x, float y, engine::MenuItem* item, ...) {
        va_list args;
        va_start(args, item);
        M* menu = createWithItems(item, args);
        va_end(args);
        if (menu) {
            menu->setPosition(x, y);
            parent->addChild(menu);
        }
        return menu;
    }
};

// A lesson button of the picker's swipe pages: fires at touch end, after a
// tap, when the touch lies inside the band.
class TapMenu : public TapMenuFactory<TapMenu> {
public:
    std::string className() const override { return "TapMenu"; }

protected:
    bool firesAtEnd() const override;
    void reportInvalidState(const char* handler) const override;
};
