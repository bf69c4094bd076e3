// The finish knobs: the finger that comes down on a knob drags it along its
// track; past the finishing mark it goes home and its player's half is
// photographed, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/scene/sprite.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// Fingers are put down, moved and lifted by touch id, and the cases follow each knob's tag,
// position and photograph. A touch on a knob turns it from idle to armed, and lifting or
// cancelling that touch makes it idle again. Passing the mark makes it finished, which no later
// touch undoes. The journey home and the photograph take a few more frames, so cases that check
// them step on first.
constexpr engine::Vec2 kKnobOne{156, 690};
constexpr engine::Vec2 kKnobTwo{822, 690};
constexpr const char* kArmedSound = "OTHER BUTTON.mp3";

class RaceKnobs : public RaceStage {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
        // Cleared after the start so that the counts below cover only what the touches cause.
        clearAudio();
        clearLogs();
    }
    const engine::Sprite* knob(int player) const { return race->finishKnobs[static_cast<std::size_t>(player)]; }
    // One race can give two photographs at most; the third name is there to catch one taken twice.
    int photographs() const {
        return static_cast<int>(std::filesystem::exists(writableFile("Photo_click_10011.png"))) +
               static_cast<int>(std::filesystem::exists(writableFile("Photo_click_10012.png"))) +
               static_cast<int>(std::filesystem::exists(writableFile("Photo_click_10013.png")));
    }
};

TEST_F(RaceKnobs, AKnobComesDownArmedWithAButtonSound) {
    down(kKnobOne, 0);
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobArmed);
    EXPECT_EQ(knob(1)->tag(), RaceScreen::kKnobIdle);
    EXPECT_EQ(effectCount(kArmedSound), 1);
    up(kKnobOne, 0);
    // Lifting without a move is enough to disarm the knob.
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobIdle);
}

// Where a drag to x leaves each knob, and whether it finishes there.
struct DragCase {
    int player;
    float to;
    // Read only when the drag does not finish, so the finishing cases leave it at 0.
    float knobX;
    bool finishes;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << "player " << c.player + 1 << " to x " << c.to << (c.finishes ? " finishes" : " waits");
}

// Inherits the started race from `RaceKnobs` and adds only the parameter.
class RaceKnobDrags : public RaceKnobs, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RaceKnobDrags, FinishesOnlyPastItsMark) {
    const DragCase c = GetParam();
    const engine::Vec2 start = c.player == 0 ? kKnobOne : kKnobTwo;
    // The drag goes in short steps because a single jump beyond the track's end would be ignored.
    drag(start, {c.to, 690}, 8);
    EXPECT_EQ(knob(c.player)->tag(), c.finishes ? RaceScreen::kKnobFinished : RaceScreen::kKnobIdle);
    // Gives a finished knob time to get home and its photograph time to be saved.
    frames(8);
    // The two homes are not mirror images: their heights differ, 686 against 690.
    const engine::Vec2 home = c.player == 0 ? engine::Vec2{325, 686} : engine::Vec2{653, 690};
    EXPECT_EQ(knob(c.player)->position(), (c.finishes ? home : engine::Vec2{c.knobX, 690}));
    EXPECT_EQ(photographs(), c.finishes ? 1 : 0);
    EXPECT_EQ(knob(1 - c.player)->tag(), RaceScreen::kKnobIdle);
}

// The marks themselves do not finish: 200 waits and 200.5 finishes for player 1. Player 2 pulls to
// the left, so 770 waits and 769.5 finishes.
INSTANTIATE_TEST_SUITE_P(Marks, RaceKnobDrags,
                         ::testing::Values(DragCase{0, 200, 200, false}, DragCase{0, 200.5f, 0, true},
                                           DragCase{0, 220, 0, true}, DragCase{0, 190, 190, false},
                                           DragCase{1, 770, 770, false}, DragCase{1, 769.5f, 0, true},
                                           DragCase{1, 750, 0, true}, DragCase{1, 800, 800, false}));

TEST_F(RaceKnobs, AJumpPastTheEndOfTheTrackLeavesTheKnobWhereItWas) {
    down(kKnobOne, 0);
    move({180, 690}, 0);
    // The jump is dropped whole rather than cut back to the track's end: the knob stays at 180,
    // armed but not finished, although 260 lies past the mark.
    move({260, 690}, 0);
    EXPECT_EQ(knob(0)->position(), (engine::Vec2{180, 690}));
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobArmed);
    // Back within the track, the drag goes on.
    move({195, 690}, 0);
    EXPECT_EQ(knob(0)->position(), (engine::Vec2{195, 690}));
    move({205, 690}, 0);
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobFinished);
}

TEST_F(RaceKnobs, AKnobLetGoStaysWhereItWasLeftAndTheNextDragGoesOnFromThere) {
    drag(kKnobOne, {190, 690}, 4);
    EXPECT_EQ(knob(0)->position(), (engine::Vec2{190, 690}));
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobIdle);
    // The touch has to land at 190, where the knob now is, and not at its first place.
    down({190, 690}, 0);
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobArmed);
    move({210, 690}, 0);
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobFinished);
}

TEST_F(RaceKnobs, EachKnobFollowsTheFingerOnItWhileTheOtherPlayerDraws) {
    down({300, 300}, 0);
    down(kKnobTwo, 1);
    for (float x : {810.0f, 790.0f, 775.0f}) {
        // The drawing finger goes down as far as the knob goes left: at x 775 it is at y 253,
        // where it is lifted below.
        move({300, 300 - (822 - x)}, 0);
        move({x, 690}, 1);
        EXPECT_EQ(knob(1)->position(), (engine::Vec2{x, 690}));
    }
    // Player 1 lifting their finger does not let go of player 2's knob.
    up({300, 253}, 0);
    EXPECT_EQ(knob(1)->tag(), RaceScreen::kKnobArmed);
    move({765, 690}, 1);
    EXPECT_EQ(knob(1)->tag(), RaceScreen::kKnobFinished);
    EXPECT_EQ(knob(0)->position(), kKnobOne);
}

TEST_F(RaceKnobs, BothPlayersCanDragTheirKnobsAtOnce) {
    down(kKnobOne, 0);
    down(kKnobTwo, 1);
    for (int step = 1; step <= 5; ++step) {
        // Player 1 passes 200 on the fourth step, at 204, while player 2 is still at 774 and
        // finishes on the fifth, at 762. The first finish must therefore leave the other drag
        // alone.
        const float d = 12.0f * static_cast<float>(step);
        move({kKnobOne.x + d, 690}, 0);
        move({kKnobTwo.x - d, 690}, 1);
    }
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobFinished);
    EXPECT_EQ(knob(1)->tag(), RaceScreen::kKnobFinished);
    frames(8);
    EXPECT_EQ(photographs(), 2);
    // Each player's photograph logs its own message, so one of each means that neither half was
    // taken twice.
    EXPECT_EQ(logCount("Image 1 Captured Successfully"), 1);
    EXPECT_EQ(logCount("Image Captured Successfully"), 1);
}

TEST_F(RaceKnobs, AFingerDrawingElsewhereDoesNotMoveAKnob) {
    // The knob is held by the higher id, so following the lowest touch, or any touch whose x
    // passes 200, would fail here.
    down(kKnobOne, 1);
    down({150, 300}, 0);
    move({200, 300}, 0);
    move({215, 300}, 0);
    EXPECT_EQ(knob(0)->position(), kKnobOne);
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobArmed);
}

TEST_F(RaceKnobs, ACancelledTouchLetsGoOfItsKnob) {
    down(kKnobTwo, 0);
    move({800, 690}, 0);
    cancel({800, 690}, 0);
    EXPECT_EQ(knob(1)->tag(), RaceScreen::kKnobIdle);
    // A cancelled touch must also give up its claim to a half, or the next finger would meet a
    // stale one.
    EXPECT_EQ(race->firstDrawerHalf, RaceScreen::kNoHalf);
    // Touch 0 comes back elsewhere: the knob does not follow it.
    down({790, 300}, 0);
    move({780, 300}, 0);
    EXPECT_EQ(knob(1)->position(), (engine::Vec2{800, 690}));
}

TEST_F(RaceKnobs, AFinishedKnobIgnoresEveryLaterTouchAndItsPhotographIsTakenOnce) {
    finishPlayer(0);
    ASSERT_EQ(photographs(), 1);
    clearAudio();
    // The knob sits at home under player 1's result panel; its old track is bare.
    for (const engine::Vec2 at : {engine::Vec2{325, 686}, kKnobOne}) {
        down(at, 0);
        // Each try drags 30 units to the right, as if to pull the knob along again.
        move({at.x + 30, 686}, 0);
        up({at.x + 30, 686}, 0);
    }
    EXPECT_EQ(knob(0)->tag(), RaceScreen::kKnobFinished);
    EXPECT_EQ(knob(0)->position(), (engine::Vec2{325, 686}));
    EXPECT_EQ(effectCount(kArmedSound), 0);
    // Leaves time for a second photograph to appear if one had been set off.
    frames(10);
    EXPECT_EQ(photographs(), 1);
    EXPECT_EQ(logCount("Image 1 Captured Successfully"), 1);
}

}  // namespace
}  // namespace race_test
