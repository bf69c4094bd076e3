#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/scene/layer.h"

// A horizontally paged layer: its pages lie side by side, the child drags the
// row with a finger and it settles on the next, the previous or the same page
// when the finger lifts. It reports the page in view in `Which_Page` (every
// frame) and whether the last touch was a tap in `Touch_Tap`. Touches come to
// it at priority 0 without being swallowed, so the screen beneath sees them
// too, after this layer.
class CCScrollLayer : public engine::Layer, public engine::TargetedTouchReceiver {
public:
    // Pages become children, page i at (i × page width, 0); the page width is
    // the window width less widthOffset. Drags count only inside touchRect,
    // given in the parent's coordinates. Rests on page 1.
    static CCScrollLayer* create(const std::vector<engine::Node*>& pages, int widthOffset, engine::Rect touchRect);

    // Page moves (pages count from 1); each stops the page move still running.
    void moveToPage(int page);
    // The same move as moveToPage, over 2.0 s.
    void GoToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();
    // true: the next touch neither drags nor changes page (it still reports
    // tap or drag); dragging comes back when that touch ends.
    void SetTouchOff(bool off);
    // Per-frame: sets `Which_Page` to n when the row lies within 20 units of
    // -(n - 1) x 1024, a page's resting place at the design width.
    void Page_CHeck();

    int pageNumber() const { return page_number; }
    int pageCount() const { return page_count; }
    int pageWidth() const { return page_width; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    std::string className() const override { return "CCScrollLayer"; }

private:
    CCScrollLayer() = default;
    bool initWithPages(const std::vector<engine::Node*>& pages, int widthOffset, engine::Rect touchRect);
    engine::Vec2 locationInParent(const engine::Touch* touch) const;
    // Notes how far, in whole units, the touch has been from its start.
    void trackTravel(float x);
    // The end of a touch, ended or cancelled: settle on a page.
    void settle(engine::Vec2 end);
    void runPageMove(int targetX, float seconds);

    int page_width = 0;
    int page_number = 1;
    int page_count = 0;
    engine::Rect touch_rect;
    bool drag_enabled = true;
    int swipe_start_x = 0;
    int swipe_end_x = 0;
    // The farthest the touch has been from swipe_start_x, in truncated units.
    int swipe_max_travel = 0;
};
