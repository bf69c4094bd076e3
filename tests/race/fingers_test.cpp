// Three and four fingers at once: however they come down and whatever ids
// they carry, each half's first finger draws and scores for its player, so
// one child can never lock the other out; no more than two fingers draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/scene/render_texture.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// The order fingers come down in, one letter a finger: L for player 1's
// half, R for player 2's; and whether their ids run up or down.
struct FingerOrder {
    std::string halves;
    bool idsDescending;
};

void PrintTo(const FingerOrder& c, std::ostream* out) {
    *out << c.halves << (c.idsDescending ? " ids descending" : " ids ascending");
}

std::vector<FingerOrder> everyOrderOfThreeAndFourFingers() {
    std::vector<FingerOrder> orders;
    for (int fingers = 3; fingers <= 4; ++fingers) {
        for (int bits = 0; bits < (1 << fingers); ++bits) {
            std::string halves;
            for (int i = 0; i < fingers; ++i) halves += (bits >> i) & 1 ? 'R' : 'L';
            // Both children play.
            if (halves.find('L') == std::string::npos || halves.find('R') == std::string::npos) continue;
            orders.push_back({halves, false});
            orders.push_back({halves, true});
        }
    }
    return orders;
}

class RaceFingers : public RaceStage, public ::testing::WithParamInterface<FingerOrder> {
protected:
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
    }
};

// Ink in a design box of a player's canvas (x from the half's left edge, y up).
int inkAround(const RaceScreen* race, int player, engine::Vec2 design, int radius) {
    const int x = static_cast<int>(design.x) - (player == 0 ? 0 : 512) - radius;
    const int top = 640 - static_cast<int>(design.y) - radius;
    return opaquePixelsIn(race->canvasTextures[static_cast<std::size_t>(player)]->surface(), std::max(x, 0),
                          std::max(top, 0), 2 * radius, 2 * radius);
}

TEST_P(RaceFingers, EachHalfsFirstFingerDrawsAndScores) {
    const FingerOrder order = GetParam();
    const int fingers = static_cast<int>(order.halves.size());
    const std::array<std::vector<engine::Vec2>, 2> lists{race->checkpoints->points(),
                                                         race->player2Checkpoints->points()};
    struct Finger {
        int id;
        int player;
        bool first;
        // Where a later finger on a half wanders, away from every checkpoint.
        engine::Vec2 rest;
    };
    std::vector<Finger> down_order;
    std::array<int, 2> onHalf{};
    for (int i = 0; i < fingers; ++i) {
        const int player = order.halves[static_cast<std::size_t>(i)] == 'L' ? 0 : 1;
        const int id = order.idsDescending ? fingers - 1 - i : i;
        const float restX = player == 0 ? 30.0f + 60.0f * static_cast<float>(onHalf[player])
                                        : 994.0f - 60.0f * static_cast<float>(onHalf[player]);
        down_order.push_back({id, player, onHalf[player] == 0, {restX, 20}});
        ++onHalf[player];
    }
    for (const Finger& f : down_order) down(f.first ? lists[f.player][0] : f.rest, f.id);
    constexpr std::size_t kTraced = 20;
    for (std::size_t step = 1; step <= kTraced; ++step) {
        for (const Finger& f : down_order) {
            const float wander = static_cast<float>(step);
            move(f.first ? lists[f.player][step] : f.rest + engine::Vec2{wander, wander}, f.id);
        }
    }
    EXPECT_GE(racePlayer1Score, static_cast<int>(kTraced) / 2);
    EXPECT_GE(racePlayer2Score, static_cast<int>(kTraced) / 2);
    for (const Finger& f : down_order) {
        SCOPED_TRACE(testing::Message() << "finger id " << f.id << " on player " << f.player + 1 << "'s half");
        if (f.first) {
            EXPECT_GT(inkAround(race, f.player, lists[f.player][kTraced / 2], 3), 0) << "the first finger drew nothing";
        } else {
            EXPECT_EQ(inkAround(race, f.player, f.rest + engine::Vec2{10, 10}, 8), 0) << "a later finger on a half drew";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RaceFingers, ::testing::ValuesIn(everyOrderOfThreeAndFourFingers()));

}  // namespace
}  // namespace race_test
