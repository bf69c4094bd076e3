// The paged scroll layer, driven through the director: dragging, the settle
// rule, the page check, the tap test and setTouchOff.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/widgets/paged_scroll_layer.h"
#include "game/app/game_state.h"
#include "engine/core/director.h"
#include "widget_stage.h"

namespace widgets_test {
namespace {

using engine::Vec2;

// Drags count inside y 100 to 700, the whole width.
const engine::Rect kTouchRect{0, 100, 1024, 600};

// Fixture for the scroll layer tests: three empty pages in a 1024 unit wide window with no offset,
// above a probe that records what the screen beneath sees of each touch. The helpers work in page
// numbers from 1, and page n rests at x = (1 - n) * 1024, so page 3 rests at -2048.
class ScrollLayerStage : public WidgetStage {
protected:
    void SetUp() override {
        WidgetStage::SetUp();
        // Both values are set before the layer exists, so a test starts on page 1 with the last
        // touch counted as a tap, whatever ran before it.
        pageInView = 1;
        lastTouchKind = 1;
        screen_ = ScreenProbe::create();
        root()->addChild(screen_);
        layer_ = PagedScrollLayer::create({engine::Layer::create(), engine::Layer::create(), engine::Layer::create()}, 0,
                                       kTouchRect);
        root()->addChild(layer_, 20);
        // Spends the layer's first frame here, since its page check runs only from the second one
        // on.
        advance(kFrame);
    }

    // Settles on `page` without a touch.
    void restOn(int page) {
        // The move is animated, so the row must be given time to arrive; half a second outlasts
        // it.
        layer_->moveToPage(page);
        advance(0.5f);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on from a
        // wrong start position.
        ASSERT_EQ(layer_->position().x, (1 - page) * 1024.0f);
    }

    // A finger that travels `travel` in x from (600, 400), in three moves.
    void swipe(float travel) {
        // The last move and the end share one point, so the result does not depend on which of
        // them is judged. For -300 the finger passes 500, 400 and 300. The row is still moving
        // when this returns; callers advance the clock before they check the rest.
        Vec2 start{600, 400};
        Vec2 end{start.x + travel, start.y};
        touchBegan(start);
        touchMoved({start.x + travel / 3, 400});
        touchMoved({start.x + 2 * travel / 3, 400});
        touchMoved(end);
        touchEnded(end);
    }

    // Checks three values that can drift apart: where the row lies, the page the layer is heading
    // for, which changes as soon as a move starts, and the page reported from the row's position,
    // which changes only near a rest.
    void expectRestingOn(int page) {
        EXPECT_EQ(layer_->position(), Vec2((1 - page) * 1024.0f, 0));
        EXPECT_EQ(layer_->pageNumber(), page);
        EXPECT_EQ(pageInView, page);
    }

    // Set anew in SetUp and held by the stage's root. A test that takes the layer off its parent
    // must not use this pointer afterwards.
    PagedScrollLayer* layer_ = nullptr;
    ScreenProbe* screen_ = nullptr;
};

TEST_F(ScrollLayerStage, PagesLieSideBySideAndTheLayerRestsOnTheFirst) {
    ASSERT_EQ(layer_->children().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer_->children()[i]->position(), Vec2(i * 1024.0f, 0));
    EXPECT_EQ(layer_->pageWidth(), 1024);
    EXPECT_EQ(layer_->pageCount(), 3);
    expectRestingOn(1);
}

TEST_F(ScrollLayerStage, ThePageWidthIsTheWindowLessTheOffset) {
    // The offset of 100 leaves 1024 - 100 = 924, and the second page starts there. The layer is
    // never added to the stage, so the layout must be complete straight after create.
    PagedScrollLayer* narrow = PagedScrollLayer::create({engine::Layer::create(), engine::Layer::create()}, 100, kTouchRect);
    EXPECT_EQ(narrow->pageWidth(), 924);
    EXPECT_EQ(narrow->children()[1]->position(), Vec2(924, 0));
}

TEST_F(ScrollLayerStage, TheRowFollowsTheFingerFromTheCurrentPage) {
    // Starting from page 3 shows that the drag is added to the current page's rest and not to 0.
    restOn(3);
    touchBegan({600, 400});
    touchMoved({700.5f, 400});
    // The finger went 100.5 to the right, so the row lies at -1947.5; the fraction is kept while
    // dragging.
    EXPECT_EQ(layer_->position(), Vec2(-2048 + 100.5f, 0));
    EXPECT_TRUE(log().hasLine("dont touch"));
    // Not held back beyond the last page.
    touchMoved({100, 400});
    // 100 is 500 left of the start at 600, so the row goes to -2548 although no page lies there.
    // The distance counts from the start of the touch, not from the previous move.
    EXPECT_EQ(layer_->position(), Vec2(-2048 - 500, 0));
    // Outside the rectangle the row stays where it was.
    touchMoved({300, 50});
    // y 50 lies below the rectangle's lower edge at 100, so this move is ignored and the row keeps
    // the position of the move before.
    EXPECT_EQ(layer_->position(), Vec2(-2048 - 500, 0));
}

// ---- settling ----

struct SettleCase {
    const char* name;
    int from;
    // Signed: negative is a finger going left, which leads to the next page.
    float travel;
    // Moves only the end point out of the drag rectangle; the moves before it stay inside.
    bool endsOutside;
    bool cancelled;
    int to;
};

// Runs one test per row of the table, with the stage's three pages built afresh for each.
class ScrollLayerSettleTest : public ScrollLayerStage, public ::testing::WithParamInterface<SettleCase> {};

// The threshold is 1024 / 7 = 146 in whole units.
const SettleCase kSettleCases[] = {
    {"left_146_stays", 1, -146, false, false, 1},
    {"left_147_next", 1, -147, false, false, 2},
    {"left_147_from_middle", 2, -147, false, false, 3},
    {"left_147_on_last_stays", 3, -147, false, false, 3},
    {"right_146_stays", 2, 146, false, false, 2},
    {"right_147_previous", 2, 147, false, false, 1},
    {"right_147_on_first_stays", 1, 147, false, false, 1},
    {"long_swipe_ending_outside_stays", 1, -500, true, false, 1},
    {"cancelled_after_147_left_turns", 1, -147, false, true, 2},
    {"cancelled_after_146_left_stays", 1, -146, false, true, 1},
};

// A page turns only when the travel is more than 146: -146 from page 1 returns to 0, while -147
// goes on to -1024. On the first and last page a swipe outwards comes back to the same page.
TEST_P(ScrollLayerSettleTest, SettlesOnAPage) {
    const SettleCase& settle = GetParam();
    restOn(settle.from);
    Vec2 start{600, 400};
    // With endsOutside the finger lifts at y 50. Even a travel of 500 then turns no page, and the
    // row must still return to its rest instead of staying where the drag left it.
    Vec2 end{start.x + settle.travel, settle.endsOutside ? 50.0f : 400.0f};
    touchBegan(start);
    touchMoved({start.x + settle.travel / 2, 400});
    touchMoved({end.x, 400});
    // A cancelled touch settles by the same threshold as an ended one, so the row is not left
    // between two pages.
    if (settle.cancelled)
        touchCancelled(end);
    else
        touchEnded(end);
    advance(0.5f);
    expectRestingOn(settle.to);
}

// The row's name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScrollLayerSettleTest, ::testing::ValuesIn(kSettleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollLayerStage, APageMoveTakesAThirdOfASecondWithAnOvershoot) {
    swipe(-300);
    // Positions further along the row are smaller, so the minimum over the frames is the farthest
    // point reached.
    float farthest = 0;
    for (int frame = 0; frame < 18; ++frame) {
        // Sampled frame by frame because the overshoot exists only during the move; the position
        // at the end cannot show it.
        advance(kFrame);
        farthest = std::min(farthest, layer_->position().x);
    }
    EXPECT_LT(farthest, -1024) << "back-out easing passes the page and comes back";
    // Compared exactly: after the overshoot the row must finish on the rest itself, since later
    // drags start from there.
    EXPECT_EQ(layer_->position().x, -1024);
}

// ---- the page check ----

TEST_F(ScrollLayerStage, WhichPageChangesOnlyWithinTwentyUnitsOfARest) {
    // Steps build on each other: between rests the expected page is the one left by the step
    // before, so their order matters.
    struct Step {
        float fingerX;
        int whichPage;
    };
    // The finger starts at 1014, so the row lies at fingerX - 1014.
    const Step steps[] = {
        {700, 1},   // -314: between rests
        {11, 1},    // -1003: 21 short of page 2
        {10, 2},    // -1004
        {500, 2},   // -514: kept while between rests
        {993, 2},   // -21
        {994, 1},   // -20
    };
    // Starting near the right edge leaves room to drag the row past -1004 in a single touch
    // without the finger leaving the window.
    touchBegan({1014, 400});
    for (const Step& step : steps) {
        touchMoved({step.fingerX, 400});
        EXPECT_EQ(pageInView, step.whichPage) << "row at " << layer_->position().x;
    }
}

// The rests the check knows lie 1024 apart, the design width, even in a
// window of another width (and so with pages of another width).
TEST_F(ScrollLayerStage, ThePageCheckStepsByTheDesignWidthWhateverTheWindow) {
    // Alone: the stage's own layer would report its page as well.
    layer_->removeFromParent(true);
    engine::Director::instance().setDesignResolution(800, 600);
    PagedScrollLayer* narrow = PagedScrollLayer::create({engine::Layer::create(), engine::Layer::create()}, 0, kTouchRect);
    root()->addChild(narrow);
    // Its check runs from the second frame on.
    advance(2 * kFrame);
    // Pages of 800 put the second page's rest at -800, well away from the -1024 that the check
    // looks for.
    ASSERT_EQ(narrow->pageWidth(), 800);
    struct Step {
        float rowX;
        int whichPage;
    };
    // At -800 the second page is fully in view, yet page 1 stays reported because -1024 is 224
    // away. -1004 and -1044 are the two edges of the 20 unit range. -2058 reports page 3 although
    // this layer has only two pages, so the check is not limited by the page count.
    const Step steps[] = {{-800, 1}, {-1004, 2}, {-20, 1}, {-1044, 2}, {-2058, 3}};
    for (const Step& step : steps) {
        // Placed directly, without a drag or a move, so only the check that runs in the next frame
        // can change the reported page.
        narrow->setPosition(step.rowX, 0);
        advance(kFrame);
        EXPECT_EQ(pageInView, step.whichPage) << "row at " << step.rowX;
    }
}

TEST_F(ScrollLayerStage, AMoveReportsItsPageOnceItComesNearIt) {
    layer_->moveToPage(3);
    // Still on its way after one frame of the move.
    advance(2 * kFrame);
    // The layer already has page 3 as its target, but the reported page follows the row, which is
    // still near page 1.
    EXPECT_EQ(pageInView, 1);
    advance(0.5f);
    EXPECT_EQ(pageInView, 3);
}

// ---- the tap test ----

struct TapCase {
    const char* name;
    Vec2 began;
    // May be empty; the touch is then judged from its start and end alone.
    std::vector<Vec2> moves;
    Vec2 ended;
    bool cancelled;
    // The expected verdict: 1 for a tap, 2 for a drag.
    int touchTap;
};

class ScrollLayerTapTest : public ScrollLayerStage, public ::testing::WithParamInterface<TapCase> {};

// A tap stays within 4 whole units of its start in x; travel in y does not count. A finger last
// moved to 640 is a drag even when it lifts at 601. Coordinates lose their fraction before they
// are compared: 600.9 to 605 is 600 to 605, five units and a drag, though the real distance is
// 4.1.
const TapCase kTapCases[] = {
    {"still", {600, 400}, {}, {600, 400}, false, 1},
    {"ends_4_right", {600, 400}, {}, {604, 400}, false, 1},
    {"ends_4_left", {600, 400}, {}, {596, 400}, false, 1},
    {"ends_5_right", {600, 400}, {}, {605, 400}, false, 2},
    {"ends_5_left", {600, 400}, {}, {595, 400}, false, 2},
    {"vertical_jitter", {600, 400}, {{600, 430}, {600, 370}}, {600, 410}, false, 1},
    {"wobble_within_4", {600, 400}, {{603, 402}, {597, 398}}, {601, 400}, false, 1},
    {"moved_right_ends_within_4", {600, 400}, {{604, 400}}, {603, 400}, false, 1},
    {"moved_right_ends_5_right", {600, 400}, {{620, 400}}, {605, 400}, false, 2},
    {"went_out_and_came_back", {600, 400}, {{640, 400}}, {601, 400}, false, 2},
    {"swipe_left", {600, 400}, {{500, 400}}, {450, 400}, false, 2},
    {"whole_units_600_9_to_604_9", {600.9f, 400}, {}, {604.9f, 400}, false, 1},
    {"whole_units_600_9_to_605", {600.9f, 400}, {}, {605, 400}, false, 2},
    {"cancelled_in_place", {600, 400}, {}, {600, 400}, true, 2},
};

TEST_P(ScrollLayerTapTest, JudgesTheHorizontalTravel) {
    const TapCase& tap = GetParam();
    touchBegan(tap.began);
    for (Vec2 at : tap.moves) {
        touchMoved(at);
        EXPECT_EQ(lastTouchKind, 2) << "every move marks a drag until the end";
    }
    // A cancelled touch must end as 2 even if it never moved, so that nothing takes it for a tap.
    if (tap.cancelled) {
        touchCancelled(tap.ended);
    } else {
        touchEnded(tap.ended);
        // Must hold before the first entry is read; it also shows that the layer lets the end of
        // the touch through to the screen.
        ASSERT_EQ(screen_->ended.size(), 1u);
        EXPECT_EQ(screen_->ended[0].lastTouchKind, tap.touchTap) << "set before the screen sees the end";
    }
    EXPECT_EQ(lastTouchKind, tap.touchTap);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollLayerTapTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollLayerStage, AnEarlierTouchsMoveDoesNotJudgeTheNextTouch) {
    touchBegan({600, 400});
    touchMoved({640, 400});
    touchEnded({640, 400});
    // Lets the row settle, so the next touch does not begin during a move.
    advance(0.5f);
    ASSERT_EQ(lastTouchKind, 2);

    // Starts where the earlier touch last moved and does not move.
    touchBegan({640, 400});
    touchEnded({640, 400});
    EXPECT_EQ(lastTouchKind, 1);

    // 30 units without any move between: the end point alone must be enough to make this a drag.
    touchBegan({500, 400});
    touchEnded({470, 400});
    EXPECT_EQ(lastTouchKind, 2);
}

TEST_F(ScrollLayerStage, TheScreenSeesThePageInViewAtTheEndOfATap) {
    // Page 2 differs from the start value 1, so the probe's record must come from the row's
    // position.
    restOn(2);
    touchBegan({300, 400});
    touchEnded({300, 400});
    ASSERT_EQ(screen_->ended.size(), 1u);
    EXPECT_EQ(screen_->ended[0].lastTouchKind, 1);
    EXPECT_EQ(screen_->ended[0].pageInView, 2);
    EXPECT_TRUE(log().hasLine("touch"));
}

// ---- setTouchOff ----

TEST_F(ScrollLayerStage, TouchOffHoldsTheRowForExactlyOneTouch) {
    layer_->setTouchOff(true);
    // This touch travels 300 to the left, which would normally turn the page, so the row's rest on
    // page 1 shows that settling is held back as well as dragging.
    touchBegan({600, 400});
    touchMoved({400, 400});
    EXPECT_EQ(layer_->position(), Vec2(0, 0)) << "no drag";
    touchMoved({300, 400});
    touchEnded({300, 400});
    EXPECT_EQ(lastTouchKind, 2) << "the touch is still judged";
    advance(0.5f);
    expectRestingOn(1);

    // Nobody calls setTouchOff(false) in between; the hold ends by itself with the touch it
    // covered.
    swipe(-300);
    advance(0.5f);
    expectRestingOn(2);
}

TEST_F(ScrollLayerStage, ATapWithTouchOffIsStillATap) {
    layer_->setTouchOff(true);
    // SetUp leaves a 1 here, so it is overwritten first; otherwise the final check would pass even
    // if the touch were never judged.
    lastTouchKind = 2;
    touchBegan({600, 400});
    touchEnded({601, 400});
    EXPECT_EQ(lastTouchKind, 1);
}

TEST_F(ScrollLayerStage, TouchOffSetsTheLayersOwnTouchSwitchAlike) {
    layer_->setTouchOff(true);
    EXPECT_FALSE(layer_->isTouchEnabled());
    touchBegan({600, 400});
    touchMoved({300, 400});
    touchEnded({300, 400});
    advance(0.5f);
    expectRestingOn(1);
    // The swipe comes before setTouchOff(false), so paging does not wait for the layer's own
    // switch to be turned on again.
    swipe(-300);
    advance(0.5f);
    // Paging follows the touches after the one it held.
    expectRestingOn(2);
    layer_->setTouchOff(false);
    EXPECT_TRUE(layer_->isTouchEnabled());
}

// Passing false drops a hold that no touch has used yet, so the very next swipe turns the page.
TEST_F(ScrollLayerStage, TouchOffFalseLeavesDraggingOn) {
    layer_->setTouchOff(true);
    layer_->setTouchOff(false);
    swipe(-300);
    advance(0.5f);
    expectRestingOn(2);
}

// ---- page moves in a row ----

class ScrollLayerSwipeDuringSlideToPageTest : public ScrollLayerStage, public ::testing::WithParamInterface<bool> {};

// The gallery's slideToPage(1) runs for 2 s; a swipe meanwhile must win, and the
// row and the page number must agree once everything rests.
TEST_P(ScrollLayerSwipeDuringSlideToPageTest, TheSwipeIsNotUndone) {
    // Both ways matter: with a move the row is dragged first, without one the settle at the end
    // must stop the running slide on its own.
    bool withMoves = GetParam();
    restOn(3);
    layer_->slideToPage(1);
    advance(0.25f);
    ASSERT_GT(layer_->position().x, -2048) << "the 2 s move is on its way";
    touchBegan({600, 400});
    if (withMoves) {
        touchMoved({450, 400});
        // slideToPage(1) made page 1 the current page at once, so the drag counts from its rest: 0
        // + (450 - 600) = -150, wherever the slide had brought the row.
        EXPECT_EQ(layer_->position(), Vec2(-150, 0)) << "the finger takes the row from the running move";
    }
    touchEnded({300, 400});
    // Longer than what is left of the 2 s slide, so a slide still running would have pulled the
    // row back to 0 by now. The swipe of -300 counts from page 1, hence page 2.
    advance(3);
    expectRestingOn(2);

    // Turning back from there lands on page 1, not beside it.
    swipe(300);
    advance(0.5f);
    expectRestingOn(1);
}

INSTANTIATE_TEST_SUITE_P(Swipes, ScrollLayerSwipeDuringSlideToPageTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WithMoves" : "WithoutMoves"); });

TEST_F(ScrollLayerStage, SlideToPageTakesTwoSeconds) {
    layer_->slideToPage(3);
    // The page number names the target from the start of the slide, not the page the row is
    // passing.
    EXPECT_EQ(layer_->pageNumber(), 3);
    advance(1.5f);
    EXPECT_NE(layer_->position().x, -2048);
    // 1.5 s and 0.6 s together just exceed the 2 s of the slide.
    advance(0.6f);
    expectRestingOn(3);
}

}  // namespace
}  // namespace widgets_test
