/*
 * Follows one finger over a menu, lighting the button under it, while hooks in the subclasses
 * decide whether that button fires as the touch begins or as it ends. A touch that lands on a
 * button moves state_ from Waiting to TrackingTouch, and finishTouch brings it back after an end
 * or a cancel.
 */
#include "CCBeganMenu2.h"

#include <cmath>
#include <string>

#include "GameGlobals.h"
#include "engine/base/log.h"

// Bounds are exclusive: in mode 1, x = 5 is outside and x = 6 inside. A mode other than 1 or 2
// accepts any point.
bool BeganMenuBase::insideBand(engine::Vec2 point) {
    switch (scrollview_touch) {
        case 1: return point.x > 5 && point.x < 600;
        case 2: return point.y > 150 && point.y < 610;
        default: return true;
    }
}

// Only horizontal travel counts: from 300, an end at 309 is a tap and one at 310 is not.
bool BeganMenuBase::isTap(float beganX, float endedX) { return std::fabs(endedX - beganX) < 10; }

bool BeganMenuBase::touchBegan(engine::Touch* touch) {
    // Recorded even if the touch is then refused, and ahead of firesAtBegan, whose overrides read
    // track_point.
    track_point = touch->location();
    began_x = track_point.x;
    if (state_ != State::Waiting || !enabled_ || !isShownInTree()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectedItem_ = item;
    item->selected();
    if (firesAtBegan()) item->activate();
    return true;
}

void BeganMenuBase::touchMoved(engine::Touch* touch) {
    track_point = touch->location();
    if (state_ != State::TrackingTouch) reportInvalidState("touchMoved");
    // The highlight follows the finger; off every button, none is lit.
    engine::MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void BeganMenuBase::touchEnded(engine::Touch* touch) {
    ended_x = touch->location().x;
    if (state_ != State::TrackingTouch) reportInvalidState("touchEnded");
    if (selectedItem_) {
        selectedItem_->unselected();
        if (firesAtEnd()) selectedItem_->activate();
    }
    finishTouch();
}

void BeganMenuBase::touchCancelled(engine::Touch*) {
    if (state_ != State::TrackingTouch) reportInvalidState("touchCancelled");
    if (selectedItem_) selectedItem_->unselected();
    finishTouch();
}

void BeganMenuBase::finishTouch() {
    // Set before the screen's own handlers see the end of this touch, so a
    // swatch touch never keeps strokes switched off.
    drawing_main_scroll = 2;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

// The band is judged at the last began or moved position, since touchEnded updates only ended_x.
bool CCBeganMenu::firesAtEnd() const { return isTap(began_x, ended_x) && insideBand(track_point); }

void CCBeganMenu::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu2", __LINE__);
}
