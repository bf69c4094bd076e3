// The race screen as it is built: its mirrored nodes, what waits hidden for
// later, both players' checkpoint lists, and the picture counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "game/tables/race_path_table.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/java/java_calls.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "jni/entry_points.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// Checkpoints per player of race pictures 1 to 30.
constexpr std::array<int, 30> kCheckpointCounts{70,  118, 135, 100, 103, 227, 88,  157, 237, 168,
                                                121, 154, 214, 221, 274, 118, 95,  225, 157, 113,
                                                140, 139, 97,  193, 178, 96,  143, 126, 123, 64};

class RaceConstruction : public RaceStage {};

// A null node ends the helper at its first check, before anything is read from it. Position and
// rotation must match exactly, while scales may differ by float rounding.
void expectPlaced(const engine::Node* node, engine::Vec2 at, float rotation, engine::Vec2 scale, int z) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->position(), at);
    EXPECT_EQ(node->rotation(), rotation);
    EXPECT_FLOAT_EQ(node->scaleX(), scale.x);
    EXPECT_FLOAT_EQ(node->scaleY(), scale.y);
    EXPECT_EQ(node->zOrder(), z);
}

TEST_F(RaceConstruction, EachPlayersCopyIsTurnedTowardsTheirEdgeOnTheirHalf) {
    openRace(7);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(racePicture, 7);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        // Each half is 512 wide, so the centres lie at 256 and 768.
        const float x = player == 0 ? 256 : 768;
        // The two turns are 180 degrees apart, so each copy is upside down to the other player.
        const float turn = player == 0 ? 90 : -90;
        const engine::Sprite* picture = race->pictures[player][7];
        expectPlaced(picture, {x, 384}, turn, {0.8f, 1}, 2);
        EXPECT_EQ(pictureOf(picture), "VS_main_7.png");
        expectPlaced(race->countdownSprites[player], {x, 384}, turn, {1, 1}, 100);
        // The sprite already holds the picture of the 3, the countdown's first value, and only its
        // opacity keeps it out of sight.
        EXPECT_EQ(race->countdownSprites[player]->opacity(), 0);
        EXPECT_EQ(pictureOf(race->countdownSprites[player]), "level_complated_number_3.png");
    }
    // Only the current picture is made.
    for (int k = 0; k < RaceScreen::kPictureSlots; ++k) {
        // Slots are indexed by the picture number itself, so slot 0 is expected to be empty as
        // well.
        if (k == 7) continue;
        EXPECT_EQ(race->pictures[0][k], nullptr) << k;
        EXPECT_EQ(race->pictures[1][k], nullptr) << k;
    }
}

TEST_F(RaceConstruction, KnobsTracksCanvasesAndBrushesComeInPairs) {
    openRace(1);
    expectPlaced(race->knobTracks[0], {241, 686}, 0, {1, 1}, 50);
    expectPlaced(race->knobTracks[1], {738, 686}, 0, {1, 1}, 50);
    // The track is drawn with its finish at the left: player 1 pulls right.
    EXPECT_TRUE(race->knobTracks[0]->isFlippedX());
    EXPECT_FALSE(race->knobTracks[1]->isFlippedX());
    // Each knob rests towards its player's outer edge, 85 units left of the first track's centre
    // (241 - 156) and 84 right of the second's (822 - 738).
    expectPlaced(race->finishKnobs[0], {156, 690}, 0, {1, 1}, 50);
    expectPlaced(race->finishKnobs[1], {822, 690}, 0, {1, 1}, 50);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        EXPECT_EQ(race->finishKnobs[player]->tag(), RaceScreen::kKnobIdle);
        const engine::RenderTexture* canvas = race->canvasTextures[player];
        // Centred at y 320 and 640 high, a canvas covers y 0 to 640 and leaves the top 128 units
        // of the window to the knobs and buttons.
        expectPlaced(canvas, {player == 0 ? 256.0f : 768.0f, 320}, 0, {1, 1}, 5);
        EXPECT_EQ(canvas->pixelsWide(), 512);
        EXPECT_EQ(canvas->pixelsHigh(), 640);
        const engine::Sprite* brush = race->brushSprites[player];
        // Parked at x 5000, far outside the 1024 wide window.
        expectPlaced(brush, {5000, 700}, 0, {0.15f, 0.15f}, -10);
        EXPECT_EQ(pictureOf(brush), "White_Dot.png");
        EXPECT_EQ(brush->color(), (engine::Color3B{255, 127, 0}));
        EXPECT_EQ(race->fingerParticles[player]->position(), RaceScreen::kParkedSparkle);
        EXPECT_EQ(race->fingerParticles[player]->zOrder(), 5);
    }
}

TEST_F(RaceConstruction, ResultsWaitUnseen) {
    openRace(1);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const RaceScreen::ResultPanel& result = race->resultPanels[player];
        // The panel exists from the start and is hidden by its scale alone.
        EXPECT_EQ(result.panel->scaleX(), 0);
        EXPECT_EQ(result.panel->scaleY(), 0);
        EXPECT_EQ(result.menu->position(), (engine::Vec2{player == 0 ? 256.0f : 768.0f, 384}));
        EXPECT_EQ(result.menu->zOrder(), 100);
        EXPECT_EQ(pictureOf(result.panel->normalImage()),
                  player == 0 ? "player1LavelCopmlite.png" : "player2LavelCopmlite.png");
        EXPECT_EQ(result.panel->selectedImage(), nullptr);
        EXPECT_EQ(pictureOf(result.frame), "VS_Page_Updated.png");
        EXPECT_EQ(result.frame->parent(), result.panel);
        // In the panel's coordinates, since the frame is its child, so both players' frames have
        // the same numbers.
        EXPECT_EQ(result.frame->position(), (engine::Vec2{256, 384}));
        // No photo exists yet, so code that runs before the result has to expect null here.
        EXPECT_EQ(result.photo, nullptr);
        for (int i = 0; i < 5; ++i) {
            // Player 1's stars stand at x 100, 180, 260, 340 and 420. Player 2's are the same row
            // moved by 512, from 612 to 932.
            const engine::Vec2 place{100.0f + 80.0f * static_cast<float>(i) + 512.0f * static_cast<float>(player), 180};
            const engine::Sprite* black = race->blackStars[player][i];
            const engine::Sprite* gold = race->goldStars[player][i];
            expectPlaced(black, place, 0, {1, 1}, 1001);
            // A gold star lies exactly on its black one. It is hidden twice, by scale 0 and by
            // visibility, so both have to change before it shows, while a black star needs only
            // its visibility.
            expectPlaced(gold, place, 0, {0, 0}, 1001);
            EXPECT_FALSE(black->isVisible());
            EXPECT_FALSE(gold->isVisible());
            EXPECT_EQ(pictureOf(black), "level_complated_Star_black.png");
            EXPECT_EQ(pictureOf(gold), "level_complated_Star.png");
        }
    }
    EXPECT_EQ(race->completionParticle, nullptr);
    EXPECT_EQ(race->starCounts, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(race->finishedCount, 0);
}

TEST_F(RaceConstruction, TopButtonsAreShrunkToNothingAndTheBlockerCoversTheRace) {
    openRace(1);
    // One row of expectations for each button. A tag of -1 means that the tag is not checked.
    struct Button {
        const engine::ImageMenuItem* item;
        int tag;
        bool enabled;
        engine::Vec2 at;
        const char* picture;
    };
    for (const Button& b : {Button{race->settingItem, 101, true, {100, 700}, "btn_setting.png"},
                            Button{race->homeItem, 102, true, {800, 712}, "btn_Home.png"},
                            Button{race->shareItem, 104, false, {100, 700}, "btn_share.png"},
                            Button{race->soundItem, 104, false, {100, 700}, "btn_sound-on.png"},
                            Button{race->nextItem, -1, true, {0, 0}, "btn_next.png"}}) {
        SCOPED_TRACE(b.picture);
        EXPECT_EQ(b.item->scaleX(), 0);
        EXPECT_EQ(b.item->scaleY(), 0);
        EXPECT_EQ(b.item->isEnabled(), b.enabled);
        EXPECT_EQ(b.item->position(), b.at);
        EXPECT_EQ(pictureOf(b.item->normalImage()), b.picture);
        if (b.tag >= 0) {
            EXPECT_EQ(b.item->tag(), b.tag);
        }
    }
    EXPECT_EQ(race->topMenu->zOrder(), 100001);
    // The next button lies at (0, 0) in a menu of its own, so it is the menu's position that
    // places it on the screen.
    EXPECT_EQ(race->nextItem->parent()->position(), (engine::Vec2{916, 712}));
    EXPECT_EQ(race->nextItem->parent()->zOrder(), 500);
    EXPECT_TRUE(race->blockerMenu->isVisible());
    EXPECT_EQ(race->blockerMenu->position(), (engine::Vec2{512, 384}));
    // The order in depth matters: the separator at 101 and the top menu at 100001 stay above the
    // blocker at 100.
    EXPECT_EQ(race->blockerMenu->zOrder(), 100);
    EXPECT_EQ(race->separatorSprite->zOrder(), 101);
    EXPECT_EQ(race->background->zOrder(), 1);
    // The layer takes no touches when it is built, but the back key already works.
    EXPECT_FALSE(race->isTouchEnabled());
    EXPECT_TRUE(race->isBackKeyEnabled());
    EXPECT_EQ(race->settingsState, 1);
    EXPECT_EQ(race->countdownValue, 3);
}

TEST_F(RaceConstruction, TheSoundButtonShowsTheMusicSwitchAndResumesOnlyMusicThatIsOn) {
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        // Set before the race is opened, because the screen picks its button picture and decides
        // on the resume while it is being built.
        musicOn = on;
        clearAudio();
        openRace(1);
        EXPECT_EQ(pictureOf(race->soundItem->normalImage()), on ? "btn_sound-on.png" : "btn_sound-off.png");
        // The pressed picture is the same as the normal one, so both have to be changed when the
        // switch is turned.
        EXPECT_EQ(pictureOf(race->soundItem->selectedImage()), on ? "btn_sound-on.png" : "btn_sound-off.png");
        // Exactly one resume line counts as resumed, so a doubled call fails when the music is on.
        const bool resumed = std::count(audioLines().begin(), audioLines().end(), "audio: music resume") == 1;
        EXPECT_EQ(resumed, on == 1);
    }
}

TEST_F(RaceConstruction, ScoresStartAtZeroAndMultiTouchIsSwitchedOn) {
    std::vector<std::string> calls;
    // The observer holds a reference to the local list. It has to be removed before the test ends,
    // or a later call would write to a list that is gone.
    engine::JavaCalls::setCallObserver([&calls](const engine::JavaCall& call) { calls.push_back(call.methodName); });
    // Values other than 0, so that the reset by the new race can be seen.
    racePlayer2Score = 40;
    racePlayer1Score = 12;
    openRace(3);
    engine::JavaCalls::setCallObserver(nullptr);
    EXPECT_EQ(racePlayer2Score, 0);
    EXPECT_EQ(racePlayer1Score, 0);
    // The whole list is compared, so an additional host call or another order fails as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"mainScreenFalse", "hideMore", "multitouchon"}));
}

// Both lists of every picture, through the real construction.
class RaceCheckpointLists : public RaceStage, public ::testing::WithParamInterface<int> {};

// A half turn about the window's centre (512, 384) takes (x, y) to (1024 - x, 768 - y), so both
// players trace the same shape from opposite sides.
TEST_P(RaceCheckpointLists, PlayerTwosPointsAreTheHalfTurnOfPlayerOnes) {
    const int k = GetParam();
    openRace(k);
    const std::span<const RacePathPoint> table = racePathList(k);
    const std::vector<engine::Vec2>& one = race->checkpoints->points();
    const std::vector<engine::Vec2>& two = race->player2Checkpoints->points();
    // Pictures count from 1 and the array from 0, hence k - 1.
    ASSERT_EQ(one.size(), static_cast<std::size_t>(kCheckpointCounts[static_cast<std::size_t>(k - 1)]));
    ASSERT_EQ(two.size(), one.size());
    // Ample room: the longest list, that of picture 15, has 274 points.
    EXPECT_EQ(race->checkpoints->capacity(), 1000u);
    // The same object and not a copy, so what is removed from one is gone from the other.
    EXPECT_EQ(race->remainingCheckpoints(), race->checkpoints);
    for (std::size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(i);
        // In the table's order, each the nearest single-precision value of its decimals.
        EXPECT_EQ(one[i], (engine::Vec2{static_cast<float>(table[i].x), static_cast<float>(table[i].y)}));
        // The subtraction comes before the narrowing to float. The other order could round the
        // last digit differently.
        EXPECT_EQ(two[i], (engine::Vec2{static_cast<float>(1024 - table[i].x), static_cast<float>(768 - table[i].y)}));
        // Strict on both sides: no checkpoint may lie on the line between the halves.
        EXPECT_LT(one[i].x, 512);
        EXPECT_GT(two[i].x, 512);
    }
    EXPECT_EQ(logCount("mypointarray->count()==" + std::to_string(one.size())), 1);
    // Tied to the picture and not to the count: picture 16 has 118 points too, but must not write
    // this line.
    EXPECT_EQ(logCount("mypointarray2->count() 118"), k == 2 ? 1 : 0);
}

// The upper end of the range is left out, so this runs pictures 1 to 30.
INSTANTIATE_TEST_SUITE_P(AllPictures, RaceCheckpointLists, ::testing::Range(1, 31));

TEST_F(RaceConstruction, PictureOnesListStartsAndEndsWhereItsArtDoes) {
    openRace(1);
    const std::vector<engine::Vec2>& one = race->checkpoints->points();
    const std::vector<engine::Vec2>& two = race->player2Checkpoints->points();
    // Written out as numbers, so a changed table is noticed here, while the test above compares
    // the lists with the table itself. The half turn gives 1024 - 358.3 = 665.7 and 768 - 384.89 =
    // 383.11.
    EXPECT_EQ(one.front(), (engine::Vec2{358.3f, 384.89f}));
    EXPECT_EQ(two.front(), (engine::Vec2{665.7f, 383.11f}));
    EXPECT_EQ(one[2], (engine::Vec2{357.17f, 370.95f}));
    EXPECT_EQ(two[2], (engine::Vec2{666.83f, 397.05f}));
    EXPECT_EQ(one.back(), (engine::Vec2{275.29f, 454.77f}));
    EXPECT_EQ(two.back(), (engine::Vec2{748.71f, 313.23f}));
}

TEST_F(RaceConstruction, TheHostsDumpListsPlayerOnesCheckpointsStillToTrace) {
    openRace(30);
    std::ostringstream dump;
    chalk::dumpState(dump);
    const std::string text = dump.str();
    const std::size_t line = text.find("checkpoints:");
    ASSERT_NE(line, std::string::npos);
    // Only this one line is kept, so that commas elsewhere in the dump are not counted.
    const std::string points = text.substr(line, text.find('\n', line) - line);
    // Each point is written as "x,y " with one comma, so 64 commas stand for the 64 checkpoints of
    // picture 30.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 64);
    const engine::Vec2 first = race->checkpoints->get(0);
    // Written through a stream with default formatting, as the dump's numbers are expected to be,
    // so the digits can be compared as text.
    std::ostringstream expected;
    expected << "checkpoints: " << first.x << ',' << first.y << ' ';
    EXPECT_TRUE(points.starts_with(expected.str())) << points;
    EXPECT_NE(text.find("state: object_check2=30"), std::string::npos);
}

TEST_F(RaceConstruction, EveryRaceMovesOnToTheNextPictureAndTheThirtyFirstIsTheFirstAgain) {
    // One before the first picture, since building a race moves the counter on before it is used.
    racePicture = 0;
    std::vector<int> shown;
    for (int race_number = 1; race_number <= 31; ++race_number) {
        // Builds the scene directly instead of calling openRace(), which is given a picture
        // number. Here the counter has to move by itself.
        engine::Director::instance().runWithScene(RaceScreen::scene());
        frames(1);
        shown.push_back(racePicture);
        ASSERT_NE(runningRace(), nullptr);
        EXPECT_EQ(pictureOf(runningRace()->pictures[0][static_cast<std::size_t>(racePicture)]),
                  "VS_main_" + std::to_string(racePicture) + ".png");
        // Each race is ended before the next one is built, so that only the counter carries over
        // from round to round.
        engine::Director::instance().end();
    }
    std::vector<int> expected;
    for (int k = 1; k <= 30; ++k) expected.push_back(k);
    // The thirty-first race: after 30 the counter starts again at 1.
    expected.push_back(1);
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace race_test
