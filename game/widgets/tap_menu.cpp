/*
 * Follows one touch across a menu's buttons and lets two hooks decide whether the selected one
 * activates, as the touch begins or as it ends. An accepted touch moves the state from Waiting to
 * TrackingTouch, and its end or cancellation moves it back, so a second touch is refused
 * meanwhile. The band mode and the stroke mode are shared with the rest of the game.
 */
#include "game/widgets/tap_menu.h"

#include <cmath>
#include <string>

#include "game/app/game_state.h"
#include "engine/base/log.h"

bool TapMenuBase::insideBand(engine::Vec2 point) {
    // Both limits are exclusive: in mode 1 an x of 5 is outside and 6 inside.
    switch (tapMenuBand) {
        case 1: return point.x > 5 && point.x < 600;
        case 2: return point.y > 150 && point.y < 610;
        default: return true;
    }
}

// Horizontal distance alone counts: from x 100, ending at 109 is a tap and at 110 is not.
bool TapMenuBase::isTap(float beganX, float endedX) { return std::fabs(endedX - beganX) < 10; }

bool TapMenuBase::touchBegan(engine::Touch* touch) {
    // Stored before the hooks run, as firesAtBegan() may test this point.
    trackPoint_ = touch->location();
    beganX_ = trackPoint_.x;
    if (state_ != State::Waiting || !enabled_ || !isShownInTree()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    selectedItem_ = item;
    item->selected();
    if (firesAtBegan()) item->activate();
    return true;
}

void TapMenuBase::touchMoved(engine::Touch* touch) {
    trackPoint_ = touch->location();
    if (state_ != State::TrackingTouch) reportInvalidState("touchMoved");
    // The highlight follows the finger; off every button, none is lit.
    engine::MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void TapMenuBase::touchEnded(engine::Touch* touch) {
    endedX_ = touch->location().x;
    if (state_ != State::TrackingTouch) reportInvalidState("touchEnded");
    if (selectedItem_) {
        selectedItem_->unselected();
        if (firesAtEnd()) selectedItem_->activate();
    }
    finishTouch();
}

void TapMenuBase::touchCancelled(engine::Touch*) {
    if (state_ != State::TrackingTouch) reportInvalidState("touchCancelled");
    if (selectedItem_) selectedItem_->unselected();
    finishTouch();
}

void TapMenuBase::finishTouch() {
    // Set before the screen's own handlers see the end of this touch, so a
    // swatch touch never keeps strokes switched off.
    lessonStrokeMode = 2;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

// The band is tested at the last began or moved point, since touchEnded() updates only endedX_.
bool TapMenu::firesAtEnd() const { return isTap(beganX_, endedX_) && insideBand(trackPoint_); }

void TapMenu::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu2", __LINE__);
}
