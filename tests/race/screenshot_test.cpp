// What the children see: the countdown, a race in progress and the result.
// Each frame is saved under <build>/race_screens/ to be looked at.
#include <gtest/gtest.h>

#include <cairo.h>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

Pixel framePixel(engine::Vec2 design) {
    return pixelAt(engine::Director::instance().frameSurface(), static_cast<int>(design.x),
                   767 - static_cast<int>(design.y));
}

class RaceScreens : public RaceStage {
protected:
    // Traces the first `count` checkpoints of both lists at once, one finger each.
    void traceBoth(std::size_t count) {
        const std::vector<engine::Vec2> one = race->checkpoints->points();
        const std::vector<engine::Vec2> two = race->player2Checkpoints->points();
        down(one[0], 0);
        down(two[0], 1);
        for (std::size_t i = 1; i < count; ++i) {
            move(one[i], 0);
            move(two[i], 1);
        }
        up(one[count - 1], 0);
        up(two[count - 1], 1);
    }
};

TEST_F(RaceScreens, TheCountdownShowsANumberOnEachHalfOverTheBlocker) {
    openRace(1);
    until(1.5);
    saveFrame("countdown");
    // The blocker's pale blue half and the separator beside it.
    const Pixel blocker = framePixel({20, 300});
    EXPECT_NEAR(blocker.r, 232, 2);
    EXPECT_NEAR(blocker.g, 243, 2);
    EXPECT_NEAR(blocker.b, 255, 2);
    EXPECT_NE(framePixel({512, 300}), framePixel({20, 300}));
    // The number "3" stands on both halves.
    EXPECT_NE(framePixel({256, 384}), framePixel({256, 600}));
    EXPECT_NE(framePixel({768, 384}), framePixel({768, 600}));
}

TEST_F(RaceScreens, ARaceInProgress) {
    openRace(1);
    startRace();
    traceBoth(40);
    frames(2);
    saveFrame("race_in_progress");
    EXPECT_GT(racePlayer1Score, 20);
    EXPECT_GT(racePlayer2Score, 20);
    // Both strokes are on screen, in the brushes' orange.
    const Pixel stroke1 = framePixel({358, 385});
    EXPECT_GT(stroke1.r, 200);
    EXPECT_LT(stroke1.b, 100);
    const Pixel stroke2 = framePixel({666, 383});
    EXPECT_GT(stroke2.r, 200);
    EXPECT_LT(stroke2.b, 100);
}

TEST_F(RaceScreens, TheResultOfARace) {
    openRace(1);
    startRace();
    traceBoth(70);
    finishPlayer(0);
    finishPlayer(1);
    frames(90);
    saveFrame("race_result");
    EXPECT_GE(race->starCounts[0], 4);
    EXPECT_GE(race->starCounts[1], 4);
    // A gold star over each player's first place, the photograph between.
    const Pixel star1 = framePixel({100, 180});
    const Pixel star2 = framePixel({612, 180});
    EXPECT_GT(star1.r, 200);
    EXPECT_GT(star1.g, 150);
    EXPECT_EQ(star1, star2);
    // Every picture, sound and particle description of a whole race is there.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        for (const char* problem : {"audio: ", "plist: ", "particles: "}) EXPECT_FALSE(line.starts_with(problem)) << line;
    }
}

}  // namespace
}  // namespace race_test
