// Fingers reported far outside the window: each move costs no more stamps
// than a stroke across a half's canvas, and the race goes on as before.
#include <gtest/gtest.h>

#include <cstddef>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"
#include "support/counting_brush.h"
#include "support/far_points.h"

namespace race_test {
namespace {

using test_support::CountingBrush;
using test_support::FarPoint;

// A stroke straight across a 512 x 640 canvas and the brush's reach past each
// of its edges stamps fewer times than this.
constexpr long long kMostStampsAcross = 1200;

class RaceFarTouches : public RaceStage {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
        for (std::size_t player = 0; player < 2; ++player)
            brushes_[player] = CountingBrush::replace(race->brushSprites[player]);
    }
    long long stamps() const { return brushes_[0]->placed + brushes_[1]->placed; }
    void forgetStamps() { brushes_[0]->placed = brushes_[1]->placed = 0; }
    int inkAt(int player, engine::Vec2 design) const {
        const int x = static_cast<int>(design.x) - (player == 0 ? 0 : 512);
        return pixelAt(race->canvasTextures[static_cast<std::size_t>(player)]->surface(), x,
                       640 - static_cast<int>(design.y))
            .a;
    }

    CountingBrush* brushes_[2] = {};
};

TEST_F(RaceFarTouches, OneFingerOutToAFarPointAndBackStampsNoMoreThanTwoStrokesAcross) {
    for (const FarPoint& far : test_support::farPointsAround({200, 300})) {
        forgetStamps();
        down({200, 300}, 0);
        move(far.at, 0);
        move({200, 300}, 0);
        up({200, 300}, 0);
        EXPECT_LE(stamps(), 2 * kMostStampsAcross) << far.name;
    }
    EXPECT_EQ(racePlayer1Score + racePlayer2Score, 0);
    down({100, 100}, 0);
    move({160, 100}, 0);
    up({160, 100}, 0);
    EXPECT_EQ(inkAt(0, {130, 100}), 255) << "the race goes on";
}

TEST_F(RaceFarTouches, TwoFingersFarOutsideTheirHalvesStampOnlyAcrossTheirCanvases) {
    down({200, 300}, 0);
    down({800, 300}, 1);
    forgetStamps();
    move({200, -2.1e9f}, 0);
    move({800, 2.1e9f}, 1);
    move({200, 100}, 0);
    move({800, 100}, 1);
    // A move of touch 1 stamps both fingers' latest segments.
    EXPECT_LE(stamps(), 6 * kMostStampsAcross);
    EXPECT_EQ(inkAt(0, {200, 50}), 255) << "player 1's finger came back up from below";
    EXPECT_EQ(inkAt(1, {800, 200}), 255) << "player 2's finger came back across the canvas";
}

}  // namespace
}  // namespace race_test
