#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/scene/layer.h"

// A horizontally paged layer: its pages lie side by side, the child drags the
// row with a finger and it settles on the next, the previous or the same page
// when the finger lifts. It reports the page in view in `pageInView` (every
// frame) and whether the last touch was a tap in `lastTouchKind`. Touches come to
// it at priority 0 without being swallowed, so the screen beneath sees them
// too, after this layer.
class PagedScrollLayer : public engine::Layer, public engine::TargetedTouchReceiver {
public:
    // Pages become children, page i at (i × page width, 0); the page width is
    // the window width less widthOffset. Drags count only inside touchRect,
    // given in the parent's coordinates. Rests on page 1.
    static PagedScrollLayer* create(const std::vector<engine::Node*>& pages, int widthOffset, engine::Rect touchRect);

    // Page moves (pages count from 1); each stops the page move still running.
    void moveToPage(int page);
    // The same move as moveToPage, over 2.0 s.
    void slideToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();
    // true: the next touch neither drags nor changes page (it still reports
    // tap or drag); dragging comes back when that touch ends.
    void setTouchOff(bool off);
    // Per-frame: sets `pageInView` to n when the row lies within 20 units of
    // -(n - 1) x 1024, a page's resting place at the design width.
    void notePageInView();

    int pageNumber() const { return pageNumber_; }
    int pageCount() const { return pageCount_; }
    int pageWidth() const { return pageWidth_; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    std::string className() const override { return "PagedScrollLayer"; }

private:
    PagedScrollLayer() = default;
    bool initWithPages(const std::vector<engine::Node*>& pages, int widthOffset, engine::Rect touchRect);
    engine::Vec2 locationInParent(const engine::Touch* touch) const;
    // Notes how far, in whole units, the touch has been from its start.
    void trackTravel(float x);
    // The end of a touch, ended or cancelled: settle on a page.
    void settle(engine::Vec2 end);
    void runPageMove(int targetX, float seconds);

    int pageWidth_ = 0;
    int pageNumber_ = 1;
    int pageCount_ = 0;
    engine::Rect touchRect_;
    bool dragEnabled_ = true;
    int swipeStartX_ = 0;
    int swipeEndX_ = 0;
    // The farthest the touch has been from swipeStartX_, in truncated units.
    int swipeMaxTravel_ = 0;
};
