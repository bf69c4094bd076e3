#include "game/widgets/paged_scroll_layer.h"

#include <cstdlib>

#include "game/app/game_state.h"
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

PagedScrollLayer* PagedScrollLayer::create(const std::vector<engine::Node*>& pages, int widthOffset,
                                     engine::Rect touchRect) {
    auto* layer = new PagedScrollLayer();
    if (!layer->initWithPages(pages, widthOffset, touchRect)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PagedScrollLayer::initWithPages(const std::vector<engine::Node*>& pages, int widthOffset,
                                  engine::Rect touchRect) {
    if (!Layer::init()) return false;
    pageNumber_ = 1;
    pagedLayerWindowSize = engine::Director::instance().windowSize();
    touchRect_ = touchRect;
    pageWidth_ = static_cast<int>(pagedLayerWindowSize.width - widthOffset);
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setAnchorPoint({0, 0});
        pages[i]->setPosition(static_cast<float>(static_cast<int>(i) * pageWidth_), 0);
        addChild(pages[i]);
    }
    pageCount_ = static_cast<int>(pages.size());
    dragEnabled_ = true;
    return true;
}

void PagedScrollLayer::onEnter() {
    Layer::onEnter();
    schedule(&PagedScrollLayer::notePageInView);
    engine::Director::instance().touchDispatcher().addTargeted(this, 0, false);
}

void PagedScrollLayer::onExit() {
    engine::Director::instance().touchDispatcher().remove(static_cast<engine::TargetedTouchReceiver*>(this));
    Layer::onExit();
}

void PagedScrollLayer::runPageMove(int targetX, float seconds) {
    stopActionByTag(kPageMoveTag);
    engine::Action* move =
        engine::EaseBackOut::create(engine::MoveTo::create(seconds, {static_cast<float>(targetX), 0}));
    move->setTag(kPageMoveTag);
    runAction(move);
}

void PagedScrollLayer::moveToPage(int page) {
    runPageMove((1 - page) * pageWidth_, kPageMoveSeconds);
    pageNumber_ = page;
}

void PagedScrollLayer::slideToPage(int page) {
    runPageMove((1 - page) * pageWidth_, kGoToPageSeconds);
    pageNumber_ = page;
}

void PagedScrollLayer::moveToNextPage() {
    runPageMove(-pageNumber_ * pageWidth_, kPageMoveSeconds);
    ++pageNumber_;
}

void PagedScrollLayer::moveToPreviousPage() {
    runPageMove((2 - pageNumber_) * pageWidth_, kPageMoveSeconds);
    --pageNumber_;
}

void PagedScrollLayer::setTouchOff(bool off) {
    dragEnabled_ = !off;
    // The layer's own switch follows: paging has no multi-touch handlers, so
    // touches still arrive through the targeted registration.
    setTouchEnabled(!off);
}

void PagedScrollLayer::notePageInView() {
    float x = position().x;
    for (int n = 1; n <= kCheckedPages; ++n) {
        float rest = -(n - 1) * kCheckedPageStep;
        if (x >= rest - kRestTolerance && x <= rest + kRestTolerance) {
            pageInView = n;
            return;
        }
    }
}

engine::Vec2 PagedScrollLayer::locationInParent(const engine::Touch* touch) const {
    return parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
}

void PagedScrollLayer::trackTravel(float x) {
    int travel = std::abs(static_cast<int>(x) - swipeStartX_);
    if (travel > swipeMaxTravel_) swipeMaxTravel_ = travel;
}

bool PagedScrollLayer::touchBegan(engine::Touch* touch) {
    swipeStartX_ = static_cast<int>(locationInParent(touch).x);
    // Each touch is judged on its own travel, never on an earlier touch's.
    swipeMaxTravel_ = 0;
    return true;
}

void PagedScrollLayer::touchMoved(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    trackTravel(p.x);
    lastTouchKind = 2;
    if (!dragEnabled_ || !touchRect_.containsPoint(p)) return;
    engine::log("dont touch");
    // The finger owns the row now: a page move still running would pull it away.
    stopActionByTag(kPageMoveTag);
    setPosition(static_cast<float>((1 - pageNumber_) * pageWidth_) + (p.x - swipeStartX_), 0);
}

void PagedScrollLayer::touchEnded(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    swipeEndX_ = static_cast<int>(p.x);
    trackTravel(p.x);
    // Only horizontal travel matters: vertical jitter of a finger at rest
    // must not turn a tap on a drawing into a drag.
    if (swipeMaxTravel_ <= kTapTravel) {
        engine::log("touch");
        lastTouchKind = 1;
    } else {
        lastTouchKind = 2;
    }
    settle(p);
}

void PagedScrollLayer::touchCancelled(engine::Touch* touch) {
    engine::Vec2 p = locationInParent(touch);
    swipeEndX_ = static_cast<int>(p.x);
    lastTouchKind = 2;
    settle(p);
}

void PagedScrollLayer::settle(engine::Vec2 end) {
    if (dragEnabled_) {
        int travel = swipeEndX_ - swipeStartX_;
        int threshold = pageWidth_ / 7;
        if (!touchRect_.containsPoint(end))
            moveToPage(pageNumber_);
        else if (travel < -threshold && pageNumber_ < pageCount_)
            moveToNextPage();
        else if (travel > threshold && pageNumber_ > 1)
            moveToPreviousPage();
        else
            moveToPage(pageNumber_);
    }
    dragEnabled_ = true;
}
