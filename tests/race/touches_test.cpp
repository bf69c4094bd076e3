// Two children drawing at once: each finger draws on the canvas of the half
// it came down on and traces that half's checkpoints for that half's player,
// whatever the other finger does; the cover test takes 5-unit checkpoints
// under 10-unit touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// A design point's pixel in a canvas: the canvas's lower-left corner is at
// design (0, 0) for player 1 and (512, 0) for player 2, its row 0 at the top.
Pixel canvasPixel(const RaceScreen* race, int player, engine::Vec2 design) {
    const int x = static_cast<int>(design.x) - (player == 0 ? 0 : 512);
    const int y = 640 - static_cast<int>(design.y);
    return pixelAt(race->canvasTextures[static_cast<std::size_t>(player)]->surface(), x, y);
}

int inkIn(const RaceScreen* race, int player, int x, int top, int width, int height) {
    return opaquePixelsIn(race->canvasTextures[static_cast<std::size_t>(player)]->surface(), x, top, width, height);
}

bool listed(const engine::PointArray* list, engine::Vec2 point) {
    return std::find(list->points().begin(), list->points().end(), point) != list->points().end();
}

class RaceTouches : public RaceStage {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
        clearAudio();
    }
};

TEST_F(RaceTouches, OneFingerOnEachHalfDrawsOnItsOwnCanvas) {
    down({100, 100}, 0);
    down({900, 100}, 1);
    for (int step = 1; step <= 10; ++step) {
        const float d = 10.0f * static_cast<float>(step);
        move({100 + d, 100}, 0);
        move({900 - d, 100}, 1);
    }
    // Player 1's stroke lies where the finger went; player 2's is carried
    // 512 to the left into their canvas's own coordinates.
    EXPECT_GT(canvasPixel(race, 0, {150, 100}).a, 0);
    EXPECT_GT(canvasPixel(race, 1, {850, 100}).a, 0);
    EXPECT_EQ(inkIn(race, 1, 0, 500, 250, 80), 0) << "player 1's stroke reached player 2's canvas";
    EXPECT_EQ(inkIn(race, 0, 250, 500, 262, 80), 0) << "player 2's stroke reached player 1's canvas";
    EXPECT_EQ(race->firstDrawerHalf, RaceScreen::kLeftHalf);
    EXPECT_EQ(race->secondDrawerHalf, RaceScreen::kRightHalf);
}

TEST_F(RaceTouches, EachFingerScoresForThePlayerOfItsHalf) {
    const std::vector<engine::Vec2> one = race->checkpoints->points();
    const std::vector<engine::Vec2> two = race->player2Checkpoints->points();
    down({20, 20}, 0);
    down({1000, 20}, 1);
    // Player 2 traces first while player 1's finger rests where nothing is.
    for (std::size_t i = 0; i < 30; ++i) move(two[i], 1);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(race->checkpoints->count(), one.size());
    EXPECT_GE(racePlayer2Score, 30);
    EXPECT_EQ(static_cast<std::size_t>(racePlayer2Score), two.size() - race->player2Checkpoints->count());

    const int player2Score = racePlayer2Score;
    for (std::size_t i = 0; i < 20; ++i) move(one[i], 0);
    EXPECT_GE(racePlayer1Score, 20);
    EXPECT_EQ(static_cast<std::size_t>(racePlayer1Score), one.size() - race->checkpoints->count());
    EXPECT_EQ(racePlayer2Score, player2Score);
    // Each removal is logged with the list's new count and the player's score.
    const std::vector<std::string>& log = logLines();
    const auto last =
        std::find_if(log.rbegin(), log.rend(), [](const std::string& line) { return line.starts_with("Removed=="); });
    ASSERT_NE(last, log.rend());
    EXPECT_EQ(*last, "Removed==" + std::to_string(racePlayer1Score));
    EXPECT_EQ(*std::next(last), "mypointarray->count()===" + std::to_string(race->checkpoints->count()));
}

TEST_F(RaceTouches, WhenOnePlayerLiftsTheOtherDrawsAndScoresOn) {
    const std::vector<engine::Vec2> two = race->player2Checkpoints->points();
    down({100, 60}, 0);
    down({1000, 20}, 1);
    move({200, 60}, 0);
    up({200, 60}, 0);
    for (std::size_t i = 0; i < 15; ++i) move(two[i], 1);
    EXPECT_GE(racePlayer2Score, 15);
    EXPECT_GT(canvasPixel(race, 1, two[10]).a, 0);
    EXPECT_EQ(race->firstDrawerHalf, RaceScreen::kNoHalf);
    EXPECT_EQ(race->secondDrawerHalf, RaceScreen::kRightHalf);
}

TEST_F(RaceTouches, AFingerThatCrossesTheLineStillBelongsToTheHalfItCameDownOn) {
    const std::vector<engine::Vec2> two = race->player2Checkpoints->points();
    down({500, 100}, 0);
    for (std::size_t i = 0; i < 10; ++i) move(two[i], 0);
    EXPECT_EQ(racePlayer2Score, 0);
    EXPECT_EQ(race->player2Checkpoints->count(), two.size());
    EXPECT_EQ(inkIn(race, 1, 0, 0, 512, 640), 0);
}

TEST_F(RaceTouches, TwoFingersOnOneHalfBothDrawThere) {
    down({100, 60}, 0);
    down({300, 60}, 1);
    move({150, 60}, 0);
    move({350, 60}, 1);
    EXPECT_GT(canvasPixel(race, 0, {125, 60}).a, 0);
    EXPECT_GT(canvasPixel(race, 0, {325, 60}).a, 0);
    EXPECT_EQ(inkIn(race, 1, 0, 0, 512, 640), 0);
}

TEST_F(RaceTouches, AThirdFingerNeitherDrawsNorScores) {
    const std::vector<engine::Vec2> one = race->checkpoints->points();
    down({20, 20}, 0);
    down({1000, 20}, 1);
    down({100, 60}, 2);
    move({200, 60}, 2);
    for (std::size_t i = 0; i < 10; ++i) move(one[i], 2);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(inkIn(race, 0, 0, 0, 512, 640), 0);
}

TEST_F(RaceTouches, TouchIdsOutsideTheTablesAreIgnored) {
    const std::vector<engine::Vec2> one = race->checkpoints->points();
    for (int id : {100, 250, 100000}) {
        down({20, 20}, id);
        for (std::size_t i = 0; i < 5; ++i) move(one[i], id);
        up(one[4], id);
    }
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(inkIn(race, 0, 0, 0, 512, 640), 0);
}

TEST_F(RaceTouches, TouchingAndLiftingWithoutMovingDrawsAndScoresNothing) {
    for (const engine::Vec2 point : {race->checkpoints->get(0), race->player2Checkpoints->get(0)}) tap(point);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(racePlayer2Score, 0);
    EXPECT_EQ(inkIn(race, 0, 0, 0, 512, 640), 0);
    EXPECT_EQ(inkIn(race, 1, 0, 0, 512, 640), 0);
}

TEST_F(RaceTouches, SparklesFollowTheirFingerAndLeaveWhenItLifts) {
    down({100, 100}, 0);
    down({900, 100}, 1);
    move({120, 110}, 0);
    move({880, 120}, 1);
    EXPECT_EQ(race->fingerParticles[0]->position(), (engine::Vec2{120, 110}));
    EXPECT_EQ(race->fingerParticles[1]->position(), (engine::Vec2{880 + 44, 120}));
    // A lifted finger's sparkle goes further off than where it waited at the start.
    const engine::Vec2 lifted{1000000, 10000};
    up({120, 110}, 0);
    EXPECT_EQ(race->fingerParticles[0]->position(), lifted);
    move({870, 130}, 1);
    EXPECT_EQ(race->fingerParticles[0]->position(), lifted);
    EXPECT_EQ(race->fingerParticles[1]->position(), (engine::Vec2{870 + 44, 130}));
    cancel({870, 130}, 1);
    EXPECT_EQ(race->fingerParticles[1]->position(), lifted);
    EXPECT_EQ(race->secondDrawerHalf, RaceScreen::kNoHalf);
}

// Where a touch covers a checkpoint p: at most 10 units before it and 5 after
// it on each axis. Each case moves the finger to p + offset twice, so that a
// neighbour removed first cannot hide p from the test.
struct CoverCase {
    engine::Vec2 offset;
    bool covers;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << "offset (" << c.offset.x << ", " << c.offset.y << ")" << (c.covers ? " covers" : " misses");
}

class RaceCoverTest : public RaceTouches, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(RaceCoverTest, CheckpointsAreFiveUnitSquaresUnderTenUnitTouches) {
    const CoverCase c = GetParam();
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const engine::PointArray* list = player == 0 ? race->checkpoints : race->player2Checkpoints;
        const engine::Vec2 p = list->get(0);
        const engine::Vec2 q = p + c.offset;
        down(q, player);
        move(q, player);
        move(q, player);
        up(q, player);
        EXPECT_EQ(!listed(list, p), c.covers) << "offset " << c.offset.x << "," << c.offset.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, RaceCoverTest,
                         ::testing::Values(CoverCase{{0, 0}, true}, CoverCase{{-9.75f, -9.75f}, true},
                                           CoverCase{{4.75f, 4.75f}, true}, CoverCase{{-9.75f, 4.75f}, true},
                                           CoverCase{{4.75f, -9.75f}, true}, CoverCase{{-10.25f, 0}, false},
                                           CoverCase{{5.25f, 0}, false}, CoverCase{{0, -10.25f}, false},
                                           CoverCase{{0, 5.25f}, false}, CoverCase{{7, 7}, false}));

}  // namespace
}  // namespace race_test
