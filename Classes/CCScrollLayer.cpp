#include "CCScrollLayer.h"

#include <cstdlib>

#include "GameGlobals.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"

namespace {

// One tag for every page move, so a new move can stop the running one.
constexpr int kPageMoveTag = 0x5C01;
constexpr float kPageMoveSeconds = 0.3f;
constexpr float kGoToPageSeconds = 2.0f;
// Travel, in whole units, that still counts as a tap.
constexpr int kTapTravel = 4;
// The page check knows this many pages, 1024 apart (the design width, not
// the page width), and snaps within this distance.
constexpr int kCheckedPages = 20;
constexpr float kCheckedPageStep = 1024;
constexpr float kRestTolerance = 20;

}  // namespace

CCScrollLayer* CCScrollLayer::create(const std::vector<engine::Node*>& pages, int widthOffset,
                                     engine::Rect touchRect) {
    auto* layer = new CCScrollLayer();
    if (!layer->initWithPages(pages, widthOffset, touchRect)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CCScrollLayer::initWithPages(const std::vector<engine::Node*>& pages, int widthOffset,
                                  engine::Rect touchRect) {
    if (!Layer::init()) return false;
    page_number = 1;
    s = engine::Director::instance().windowSize();
    touch_rect = touchRect;
    page_width = static_cast<int>(s.width - widthOffset);
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setAnchorPoint({0, 0});
        pages[i]->setPosition(static_cast<float>(static_cast<int>(i) * page_width), 0);
        addChild(pages[i]);
    }
    page_count = static_cast<int>(pages.size());
    drag_enabled = true;
    return true;
}

void CCScrollLayer::onEnter() {
    Layer::onEnter();
    schedule(&CCScrollLayer::Page_CHeck);
    engine::Director::instance().touchDispatcher().addTargeted(this, 0, false);
}

void CCScrollLayer::onExit() {
    engine::Director::instance().touchDispatcher().remove(static_cast<engine::TargetedTouchReceiver*>(this));
    Layer::onExit();
}

void CCScrollLayer::runPageMove(int targetX, float seconds) {
    stopActionByTag(kPageMoveTag);
    engine::Action* move =
        engine::EaseBackOut::create(engine::MoveTo::create(seconds, {static_cast<float>(targetX), 0}));
    move->setTag(kPageMoveTag);
    runAction(move);
}

void CCScrollLayer::moveToPage(int page) {
    runPageMove((1 - page) * page_width, kPageMoveSeconds);
    page_number = page;
}

void CCScrollLayer::GoToPage(int page) {
    runPageMove((1 - page) * page_width, kGoToPageSeconds);
    page_number = page;
}

void CCScrollLayer::moveToNextPage() {
    runPageMove(-page_number * page_width, kPageMoveSeconds);
    ++page_number;
}

void CCScrollLayer::moveToPreviousPage() {
    runPageMove((2 - page_number) * page_width, kPageMoveSeconds);
    --page_number;
}

void CCScrollLayer::SetTouchOff(bool off) {
    drag_enabled = !off;
    // The layer's own switch follows: paging has no multi-touch handlers, so
    // touches still arrive through the targeted registration.
    setTouchEnabled(!off);
}

void CCScrollLayer::Page_CHeck() {
    float x = position().x;
    for (int n = 1; n <= kCheckedPages; ++n) {
        float rest = -(n - 1) * kCheckedPageStep;
        if (x >= rest - kRestTolerance && x <= rest + kRestTolerance) {
            Which_Page = n;
            return;
        }
    }
}

engine::Vec2 CCScrollLayer::locationInParent(const engine::Touch* touch) const {
    return parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
}

void CCScrollLayer::trackTravel(float x) {
    int travel = std::abs(static_cast<int>(x) - swipe_start_x);
    if (travel > swipe_max_travel) swipe_max_travel = travel;
}

bool CCScrollLayer::touchBegan(engine::Touch* touch) {
    swipe_start_x = static_cast<int>(locationInParent(touch).x);
    // Each touch is judged on its own travel, never on an earlier touch's.
    swipe_max_travel = 0;
    return true;
}

void CCScrollLayer::touchMoved(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    trackTravel(p.x);
    Touch_Tap = 2;
    if (!drag_enabled || !touch_rect.containsPoint(p)) return;
    engine::log("dont touch");
    // The finger owns the row now: a page move still running would pull it away.
    stopActionByTag(kPageMoveTag);
    setPosition(static_cast<float>((1 - page_number) * page_width) + (p.x - swipe_start_x), 0);
}

void CCScrollLayer::touchEnded(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    swipe_end_x = static_cast<int>(p.x);
    trackTravel(p.x);
    // Only horizontal travel matters: vertical jitter of a finger at rest
    // must not turn a tap on a drawing into a drag.
    if (swipe_max_travel <= kTapTravel) {
        engine::log("touch");
        Touch_Tap = 1;
    } else {
        Touch_Tap = 2;
    }
    settle(p);
}

void CCScrollLayer::touchCancelled(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    swipe_end_x = static_cast<int>(p.x);
    Touch_Tap = 2;
    settle(p);
}

void CCScrollLayer::settle(engine::Vec2 end) {
    if (drag_enabled) {
        int travel = swipe_end_x - swipe_start_x;
        int threshold = page_width / 7;
        if (!touch_rect.containsPoint(end))
            moveToPage(page_number);
        else if (travel < -threshold && page_number < page_count)
            moveToNextPage();
        else if (travel > threshold && page_number > 1)
            moveToPreviousPage();
        else
            moveToPage(page_number);
    }
    drag_enabled = true;
}
