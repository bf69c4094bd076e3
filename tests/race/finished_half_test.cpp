// A finished player's half is closed: whatever touches it after the knob has
// gone home, the score, the canvas and the sparkle stay as the photograph
// found them, and the stars rate what the photograph shows.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <vector>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "game/tables/race_star_band_table.h"
#include "engine/base/point_array.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// Everything of one player that a touch could change.
struct HalfState {
    int score = 0;
    std::size_t listed = 0;
    std::vector<unsigned char> canvas;
    std::array<engine::Vec2, 2> sparkles{};
    bool operator==(const HalfState&) const = default;
};

HalfState halfState(const RaceScreen* race, int player) {
    cairo_surface_t* surface = race->canvasTextures[static_cast<std::size_t>(player)]->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                              static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    return {player == 0 ? racePlayer1Score : racePlayer2Score,
            (player == 0 ? race->checkpoints : race->player2Checkpoints)->count(),
            std::vector<unsigned char>(data, data + bytes),
            {race->fingerParticles[0]->position(), race->fingerParticles[1]->position()}};
}

class RaceFinishedHalf : public RaceStage {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
    }
    // Player 1 traces a few checkpoints, then drags the knob home and keeps
    // the finger down; the knob's move home ends in the photograph.
    void finishPlayerOneKeepingTheFingerDown() {
        const std::vector<engine::Vec2> one = race->checkpoints->points();
        drag(one[0], one[5], 5, 0);
        drag({156, 690}, {210, 690}, 6, 0, false);
        frames(8);
        ASSERT_NE(race->resultPanels[0].photo, nullptr);
    }
};

TEST_F(RaceFinishedHalf, TheKnobFingerKeptDownNeitherDrawsScoresNorMovesItsSparkle) {
    const std::vector<engine::Vec2> one = race->checkpoints->points();
    finishPlayerOneKeepingTheFingerDown();
    const HalfState photographed = halfState(race, 0);
    EXPECT_GT(photographed.score, 0);
    // Down over the picture, along every checkpoint that is left.
    for (const engine::Vec2 point : one) move(point, 0);
    up(one.back(), 0);
    EXPECT_EQ(halfState(race, 0), photographed);

    finishPlayer(1);
    EXPECT_EQ(race->starCounts[0], raceStarsForScore(1, photographed.score));
}

TEST_F(RaceFinishedHalf, ASecondFingerBesideOneOnTheResultPanelChangesNothing) {
    const std::vector<engine::Vec2> one = race->checkpoints->points();
    finishPlayerOneKeepingTheFingerDown();
    up({210, 690}, 0);
    const HalfState photographed = halfState(race, 0);
    // One finger rests on the panel, which takes it; the next reaches the race.
    down({256, 384}, 0);
    for (int id : {1, 2}) {
        down(one[10], id);
        for (const engine::Vec2 point : one) move(point, id);
        up(one.back(), id);
    }
    EXPECT_EQ(halfState(race, 0), photographed);
    up({256, 384}, 0);

    // The other player draws and scores on meanwhile.
    const std::vector<engine::Vec2> two = race->player2Checkpoints->points();
    down(two[0], 1);
    for (std::size_t i = 1; i <= 10; ++i) move(two[i], 1);
    up(two[10], 1);
    EXPECT_GE(racePlayer2Score, 10);
    const HalfState after = halfState(race, 0);
    EXPECT_EQ(after.score, photographed.score);
    EXPECT_EQ(after.listed, photographed.listed);
    EXPECT_EQ(after.canvas, photographed.canvas);
}

}  // namespace
}  // namespace race_test
