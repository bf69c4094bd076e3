// With the screen squeezed for the host's banner, a child's finger still
// draws, sparkles and traces right under itself on both halves.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/app/banner_space.h"
#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// Runs each test once per banner text. The request has to follow the base SetUp, which sets the
// banner space back to 100 percent.
class RaceSqueezedInk : public RaceStage, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        requestBannerSpace(GetParam().c_str());
        openRace(1);
        startRace();
        // Without a real squeeze the tests would prove nothing about it; a failure here skips the
        // test body.
        ASSERT_LT(race->scaleY(), 1);
    }
    // Where on the window the screen shows a point of its own.
    engine::Vec2 onWindow(engine::Vec2 screenPoint) const { return race->convertToWorldSpace(screenPoint); }
};

struct Ink {
    int pixels = 0;
    // Its centre, in the screen's own coordinates.
    engine::Vec2 centre;
};

// Averages the centres of the canvas pixels that have some alpha, each weighing the same however
// faint. Rows run from the top and the screen's y from the bottom, so row 0 becomes y 639.5 and
// row 639 becomes 0.5; the second canvas starts at x 512.
Ink inkOf(const RaceScreen* race, int player) {
    cairo_surface_t* surface = race->canvasTextures[static_cast<std::size_t>(player)]->surface();
    Ink ink;
    double sumX = 0, sumY = 0;
    for (int row = 0; row < 640; ++row) {
        for (int column = 0; column < 512; ++column) {
            if (pixelAt(surface, column, row).a == 0) continue;
            ++ink.pixels;
            sumX += column + 0.5;
            sumY += 640 - row - 0.5;
        }
    }
    // An empty canvas leaves the centre at its default and avoids a division by zero.
    if (ink.pixels > 0) {
        ink.centre = {static_cast<float>(sumX / ink.pixels) + (player == 0 ? 0.0f : 512.0f),
                      static_cast<float>(sumY / ink.pixels)};
    }
    return ink;
}

// Draws one straight stroke per player and compares the ink's centre with the line's midpoint:
// (100, 200) to (300, 260) gives (200, 230). Ink drawn off the finger's path moves that centre
// away from it.
TEST_P(RaceSqueezedInk, TheStrokeLiesUnderTheFingerOnBothHalves) {
    struct Stroke {
        engine::Vec2 from, to;
    };
    // In the screen's own coordinates, on each canvas, clear of the knobs.
    const Stroke strokes[2] = {{{100, 200}, {300, 260}}, {{700, 150}, {900, 300}}};
    for (int player = 0; player < 2; ++player) {
        const Stroke& s = strokes[player];
        down(onWindow(s.from), player);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            move(onWindow(s.from + engine::Vec2{(s.to.x - s.from.x) * t, (s.to.y - s.from.y) * t}), player);
        }
        // The sparkle sits on the finger (the second one 44 to its right).
        const engine::Vec2 sparkle = race->fingerParticles[static_cast<std::size_t>(player)]->position();
        // The second player's finger ends at x 900, so the sparkle is expected at 944.
        EXPECT_NEAR(sparkle.x, s.to.x + (player == 0 ? 0 : 44), 0.01) << player;
        EXPECT_NEAR(sparkle.y, s.to.y, 0.01) << player;
        up(onWindow(s.to), player);

        const Ink ink = inkOf(race, player);
        ASSERT_GT(ink.pixels, 100) << player;
        const engine::Vec2 middle{(s.from.x + s.to.x) / 2, (s.from.y + s.to.y) / 2};
        EXPECT_LE(ink.centre.distance(middle), 2.0f)
            << "player " << player + 1 << "'s ink centre at (" << ink.centre.x << ", " << ink.centre.y
            << "), the finger's path centred on (" << middle.x << ", " << middle.y << ")";
    }
}

TEST_P(RaceSqueezedInk, ACheckpointUnderTheFingerIsCounted) {
    for (int player = 0; player < 2; ++player) {
        const engine::PointArray* list = player == 0 ? race->checkpoints : race->player2Checkpoints;
        // Copied, like the count below, before the touch, as a traced checkpoint leaves the list.
        const engine::Vec2 checkpoint = list->get(0);
        const std::size_t listed = list->count();
        down(onWindow(checkpoint + engine::Vec2{30, 0}), player);
        move(onWindow(checkpoint), player);
        up(onWindow(checkpoint), player);
        EXPECT_LT(list->count(), listed) << player;
    }
    EXPECT_GT(racePlayer1Score, 0);
    EXPECT_GT(racePlayer2Score, 0);
}

// Two tests with three texts make six cases; SetUp requires each text, the negative one included,
// to squeeze the screen.
INSTANTIATE_TEST_SUITE_P(BannerTexts, RaceSqueezedInk, ::testing::Values("89", "-91", "50"));

}  // namespace
}  // namespace race_test
