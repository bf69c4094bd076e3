// Whole races as children play them, from the main menu's two-player button
// to both results, on into the next race and home again: one on the shortest
// list, one on the longest and one on the list that holds a point twice.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

constexpr engine::Vec2 kTwoPlayerButton{834, 255};
constexpr engine::Vec2 kNext{916, 712};
constexpr engine::Vec2 kHome{800, 712};
// The menu's buttons have grown in two seconds after it opens.
constexpr int kMenuGrownFrames = 130;
constexpr int kCountdownFrames = 310;

struct WholeRace {
    const char* kind;
    int picture;
    std::size_t checkpoints;
};

void PrintTo(const WholeRace& c, std::ostream* out) { *out << c.kind << " (picture " << c.picture << ")"; }

class RaceFromTheMenu : public RaceStage, public ::testing::WithParamInterface<WholeRace> {
protected:
    // Both children trace their whole list at once, twice over, as a
    // checkpoint that slides into a removed one's place waits for the next move.
    void traceEverything() {
        const std::vector<engine::Vec2> one = runningRace()->checkpoints->points();
        const std::vector<engine::Vec2> two = runningRace()->player2Checkpoints->points();
        down(one[0], 0);
        down(two[0], 1);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < one.size(); ++i) {
                move(one[i], 0);
                move(two[i], 1);
            }
        }
        up(one.back(), 0);
        up(two.back(), 1);
    }
    bool photographed(const std::string& name) const { return std::filesystem::exists(writableFile(name)); }
};

TEST_P(RaceFromTheMenu, BothChildrenTraceEverythingAndGoOnToTheNextRaceAndHome) {
    const WholeRace c = GetParam();
    racePicture = c.picture - 1;
    engine::Director::instance().runWithScene(MainMenu::scene());
    frames(kMenuGrownFrames);
    tap(kTwoPlayerButton);
    frames(1);
    RaceScreen* first = runningRace();
    ASSERT_NE(first, nullptr) << runningScreen();
    EXPECT_EQ(racePicture, c.picture);
    EXPECT_EQ(first->checkpoints->count(), c.checkpoints);
    EXPECT_EQ(first->player2Checkpoints->count(), c.checkpoints);
    frames(kCountdownFrames);
    ASSERT_TRUE(first->isTouchEnabled());

    traceEverything();
    EXPECT_EQ(first->checkpoints->count(), 0u);
    EXPECT_EQ(first->player2Checkpoints->count(), 0u);
    EXPECT_EQ(racePlayer1Score, static_cast<int>(c.checkpoints));
    EXPECT_EQ(racePlayer2Score, static_cast<int>(c.checkpoints));
    finishPlayer(1);
    finishPlayer(0);
    // Player 2 finished first, so theirs is the first photograph.
    const std::array<const char*, 2> photos{"Photo_click_10012.png", "Photo_click_10011.png"};
    for (int player = 0; player < 2; ++player) {
        EXPECT_TRUE(photographed(photos[player])) << photos[player];
        EXPECT_NE(first->resultPanels[static_cast<std::size_t>(player)].photo, nullptr) << player;
    }
    EXPECT_EQ(first->starCounts, (std::array<int, 2>{5, 5}));
    EXPECT_FLOAT_EQ(first->nextItem->scaleY(), 1);

    // Next: a fresh race on the next picture, run to its results untouched.
    frames(60);
    tap(kNext);
    frames(1);
    RaceScreen* second = runningRace();
    ASSERT_NE(second, nullptr) << runningScreen();
    EXPECT_NE(second, first);
    EXPECT_EQ(racePicture, c.picture % 30 + 1);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(racePlayer2Score, 0);
    frames(kCountdownFrames);
    finishPlayer(0);
    finishPlayer(1);
    EXPECT_EQ(second->starCounts, (std::array<int, 2>{1, 1}));

    // Home, and the menu's button goes on to the race after that.
    frames(60);
    tap(kHome);
    frames(1);
    EXPECT_EQ(runningScreen(), "MainMenu");
    frames(kMenuGrownFrames);
    tap(kTwoPlayerButton);
    frames(1);
    ASSERT_NE(runningRace(), nullptr) << runningScreen();
    EXPECT_EQ(racePicture, (c.picture + 1) % 30 + 1);
}

INSTANTIATE_TEST_SUITE_P(PictureKinds, RaceFromTheMenu,
                         ::testing::Values(WholeRace{"the shortest list", 30, 64},
                                           WholeRace{"the longest list", 15, 274},
                                           WholeRace{"a list that holds a point twice", 24, 193}));

}  // namespace
}  // namespace race_test
