// The photographs of each half: their files, names and contents, the counter
// in the settings store, failed saves and a killed process; and the stars the
// second photograph brings.
#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/log.h"
#include "engine/base/point_array.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// A PNG as cairo reads it; null when it is not a whole PNG.
struct Png {
    // On failure cairo hands back a surface in an error state, not a null pointer, so the
    // destructor can release it in either case. Such a surface measures 0 by 0, so tests call
    // whole() before they read pixels.
    explicit Png(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface); }
    // The destructor gives up the one reference held here, so a copy would release the same
    // surface twice.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool whole() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Alpha at a design point of the photographed half (x from the half's left edge).
    int alphaAt(float x, float y) const {
        // Design y runs upwards and rows run downwards: y = 60 reads row 708. Keep y above 0,
        // since y = 0 would give row 768, one past the last.
        return pixelAt(surface, static_cast<int>(x), 768 - static_cast<int>(y)).a;
    }
    cairo_surface_t* surface;
};

int storedCounter() {
    // What a new run would read: the file, not this run's memory.
    return engine::SettingsStore(engine::SettingsStore::instance().path()).getInt(kPhotoMain1);
}

class RacePhotos : public RaceStage {
protected:
    // The base fixture must be set up before a race can open. Audio and logs are cleared last, so
    // the counts in the tests leave out what opening the race and the countdown produced.
    void SetUp() override {
        RaceStage::SetUp();
        openRace(1);
        startRace();
        clearAudio();
        clearLogs();
    }
    // True for a directory as well as a file, which the tests that put a directory under a
    // photograph's name rely on.
    bool exists(const std::string& name) const { return std::filesystem::exists(writableFile(name)); }
};

TEST_F(RacePhotos, TheFirstFinisherIsPhotographedOntoTheirPanelAndTheOtherDrawsOn) {
    // The counter's new value is the end of the name: 1 after "Photo_click_1001" gives
    // Photo_click_10011.png.
    finishPlayer(0);
    ASSERT_TRUE(exists("Photo_click_10011.png"));
    EXPECT_FALSE(exists("Photo_click_10011.png.tmp"));
    const Png photo(writableFile("Photo_click_10011.png"));
    ASSERT_TRUE(photo.whole());
    EXPECT_EQ(photo.width(), 512);
    EXPECT_EQ(photo.height(), 768);
    EXPECT_EQ(storedCounter(), 1);

    const RaceScreen::ResultPanel& panel = race->resultPanels[0];
    EXPECT_EQ(panel.panel->scaleX(), 1);
    EXPECT_EQ(panel.panel->scaleY(), 1);
    ASSERT_NE(panel.photo, nullptr);
    EXPECT_EQ(panel.photo->parent(), panel.frame);
    EXPECT_EQ(panel.photo->zOrder(), 100);
    EXPECT_EQ(panel.photo->position(), (engine::Vec2{230, 300}));
    EXPECT_EQ(panel.photo->contentSize(), (engine::Size{512, 768}));
    EXPECT_EQ(race->resultPanels[1].panel->scaleX(), 0);

    // The index of the logged path. When the path was never logged, find returns end() and the
    // index equals the log's size, which the next assertion rejects.
    const int path = static_cast<int>(std::find(logLines().begin(), logLines().end(),
                                                writableFile("Photo_click_10011.png")) - logLines().begin());
    ASSERT_LT(path, static_cast<int>(logLines().size()));
    // The wording goes by player, not by order: the left half logs "Image 1 Captured", the right
    // half the line without the 1, even when it finishes first.
    EXPECT_EQ(logCount("Image 1 Captured Successfully"), 1);
    EXPECT_EQ(logCount("Image Captured Successfully"), 0);

    // No rating yet: the other player still draws.
    EXPECT_EQ(race->finishedCount, 1);
    EXPECT_FALSE(race->blackStars[0][0]->isVisible());
    EXPECT_EQ(race->nextItem->scaleX(), 0);
    const int before = racePlayer2Score;
    const engine::Vec2 checkpoint = race->player2Checkpoints->get(0);
    // Ends the drag on a checkpoint still in player 2's list, so at least one point is due. It has
    // to be a drag, because a touch that does not move scores nothing.
    drag({1000, 20}, checkpoint, 5, 1);
    EXPECT_GT(racePlayer2Score, before);
}

TEST_F(RacePhotos, EachPhotographHoldsItsOwnHalfWithoutBackgroundKnobsOrButtons) {
    // One stroke on each half, with middles at x = 100 and x = 750. In the right half's photograph
    // the second lies at 750 - 512 = 238.
    drag({50, 60}, {150, 60}, 10);
    drag({700, 60}, {800, 60}, 10);
    // Player 2 finishes first here, so the file ending in 1 holds the right half and the one
    // ending in 2 the left. File numbers follow the order of finishing.
    finishPlayer(1);
    finishPlayer(0);
    const Png two(writableFile("Photo_click_10011.png"));
    const Png one(writableFile("Photo_click_10012.png"));
    ASSERT_TRUE(one.whole());
    ASSERT_TRUE(two.whole());
    // Each player's stroke, in their own photograph only.
    EXPECT_GT(one.alphaAt(100, 60), 0);
    EXPECT_EQ(two.alphaAt(100, 60), 0);
    EXPECT_GT(two.alphaAt(750 - 512, 60), 0);
    EXPECT_EQ(one.alphaAt(750 - 512, 60), 0);
    // The picture stands in both; the background's header and the separator do not.
    EXPECT_GT(one.alphaAt(256, 384), 0);
    EXPECT_GT(two.alphaAt(256, 384), 0);
    EXPECT_EQ(one.alphaAt(20, 740), 0);
    EXPECT_EQ(two.alphaAt(20, 740), 0);
    // The separator stands on the line between the halves, so it would show in the last column of
    // the left photograph and the first column of the right one.
    EXPECT_EQ(one.alphaAt(511, 300), 0);
    EXPECT_EQ(two.alphaAt(0, 300), 0);
    // The left-out nodes are back, and the screen is where it was.
    EXPECT_EQ(race->position(), (engine::Vec2{0, 0}));
    // The casts give the list a single element type; without them the loop's braced list of
    // different pointer types would not compile.
    for (const engine::Node* node : {static_cast<const engine::Node*>(race->background),
                                     static_cast<const engine::Node*>(race->separatorSprite),
                                     static_cast<const engine::Node*>(race->finishKnobs[0]),
                                     static_cast<const engine::Node*>(race->knobTracks[1]),
                                     static_cast<const engine::Node*>(race->homeItem)})
        EXPECT_TRUE(node->isVisible());
}

// Whether a photograph's pixel (row 0 at the top) has the brushes' orange.
bool brushColoured(const Png& photo, int x, int y) {
    const Pixel p = pixelAt(photo.surface, x, y);
    // Faint edges round their colour too coarsely to tell.
    if (p.a < 32) return false;
    // The pixel is premultiplied, so each channel is divided by alpha to get the brush's own
    // colour back: green 32 at alpha 64 gives 127, inside the accepted range. At alpha 32 one step
    // of a channel already moves the result by about 8. The check above also keeps the divisor
    // from being zero.
    const int r = p.r * 255 / p.a, g = p.g * 255 / p.a, b = p.b * 255 / p.a;
    return r >= 245 && g >= 115 && g <= 140 && b <= 10;
}

// Distance from p to the segment from a to b.
float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    // Projects p onto the line and clamps to the ends. For a = (0, 0) and b = (10, 0), p = (5, 3)
    // gives t = 0.5 and distance 3, while p = (14, 3) has t cut from 1.4 to 1 and distance 5. The
    // ends must differ, as the squared length is the divisor.
    const engine::Vec2 ab = b - a;
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return p.distance(a + engine::Vec2{ab.x * t, ab.y * t});
}

TEST_F(RacePhotos, EachPhotographHoldsOnlyTheStrokesItsPlayerDrewOnTransparency) {
    struct Stroke {
        engine::Vec2 from, to;
    };
    // Two strokes each, and each knob dragged home.
    const std::array<std::array<Stroke, 2>, 2> strokes{{
        {{{{60, 100}, {220, 140}}, {{300, 500}, {420, 380}}}},
        {{{{640, 80}, {900, 120}}, {{700, 560}, {830, 450}}}},
    }};
    // All strokes are drawn before either player finishes, because finishing takes the photograph.
    // The player's index serves as the touch id too.
    for (int player = 0; player < 2; ++player) {
        for (const Stroke& stroke : strokes[player]) drag(stroke.from, stroke.to, 12, player);
    }
    finishPlayer(0);
    finishPlayer(1);
    // Half the brush picture's 64 units at scale 0.15, and a little for the edge.
    constexpr float kReach = 0.15f * 64 / 2 + 2;
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const Png photo(writableFile(player == 0 ? "Photo_click_10011.png" : "Photo_click_10012.png"));
        ASSERT_TRUE(photo.whole());
        // Counts orange pixels so that an empty photograph cannot pass: with none found, the
        // distance check below would never run.
        int inked = 0;
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x) {
                if (!brushColoured(photo, x, y)) continue;
                ++inked;
                // The centre of the pixel in design units, with the right half moved back by 512:
                // column 0, row 0 of player 2's photograph is (512.5, 767.5).
                const engine::Vec2 design{static_cast<float>(x + 512 * player) + 0.5f, 768.0f - static_cast<float>(y) - 0.5f};
                float nearest = 1e9f;
                for (const Stroke& stroke : strokes[player])
                    nearest = std::min(nearest, distanceToSegment(design, stroke.from, stroke.to));
                // The limit comes to 6.8 units. The knobs' drags are not in the stroke table, so
                // ink left along their way fails here too. ASSERT stops at the first stray pixel
                // instead of reporting thousands.
                ASSERT_LE(nearest, kReach) << "orange at design (" << design.x << ", " << design.y
                                           << "), where this player drew nothing";
            }
        }
        EXPECT_GT(inked, 1000) << "the strokes are missing";
    }
}

TEST_F(RacePhotos, TheCounterGoesOnAcrossRacesAndNoPhotographIsOverwritten) {
    finishPlayer(0);
    finishPlayer(1);
    const std::string firstRace = "Photo_click_10011.png";
    const Png before(writableFile(firstRace));
    ASSERT_TRUE(before.whole());
    // A new race in the same run carries on from 2, so its two photographs take 3 and 4.
    openRace(2);
    startRace();
    finishPlayer(1);
    finishPlayer(0);
    for (const char* name : {"Photo_click_10013.png", "Photo_click_10014.png"}) EXPECT_TRUE(exists(name)) << name;
    // Checked in the file and then in the running store, as the two could differ if the value were
    // not written out.
    EXPECT_EQ(storedCounter(), 4);
    EXPECT_EQ(engine::SettingsStore::instance().getInt(kPhotoMain1), 4);
}

// Only the race on screen needs its photographs: a race's first photograph
// takes away those of the races before it, and nothing else.
TEST_F(RacePhotos, ARacesPhotographsRemoveThoseOfTheRacesBefore) {
    // Numbers used: 1 and 2 by this race, 3 by the half-finished second race, 4 and 5 by the
    // third.
    finishPlayer(0);
    finishPlayer(1);
    openRace(2);
    startRace();
    // Left by a race given up half-way, and by a kill.
    finishPlayer(0);
    openRace(3);
    startRace();
    // Four near misses that must survive: text after the extension, a letter among the digits, a
    // directory with a fitting name, and a name without the 1001. Each temporary stream closes at
    // the end of its statement, so the files are complete before the finish.
    std::ofstream(writableFile("Photo_click_10012.png.notes")) << "the child's own";
    std::ofstream(writableFile("Photo_click_1001x.png")) << "not a photograph's name";
    std::filesystem::create_directory(writableFile("Photo_click_100199.png"));
    std::ofstream(writableFile("Photo_click_7.png")) << "a gallery drawing";
    finishPlayer(1);
    for (const char* name : {"Photo_click_10011.png", "Photo_click_10012.png", "Photo_click_10013.png"})
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_TRUE(exists("Photo_click_10014.png")) << "this race's first";
    EXPECT_NE(race->resultPanels[1].photo, nullptr);
    finishPlayer(0);
    // The second photograph must not clear away the first of its own race, whose panel is still on
    // screen.
    EXPECT_TRUE(exists("Photo_click_10014.png")) << "the pair stays together";
    EXPECT_TRUE(exists("Photo_click_10015.png"));
    for (const char* name : {"Photo_click_10012.png.notes", "Photo_click_1001x.png", "Photo_click_100199.png",
                             "Photo_click_7.png"})
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_EQ(storedCounter(), 5);
}

TEST_F(RacePhotos, APhotographThatCannotBeWrittenStillShowsThePanelAndCountsTheFinish) {
    // Something else stands where the file would go.
    std::filesystem::create_directory(writableFile("Photo_click_10011.png"));
    // The save fails because a file cannot take the place of a directory.
    finishPlayer(0);
    EXPECT_EQ(race->resultPanels[0].panel->scaleX(), 1);
    EXPECT_EQ(race->resultPanels[0].photo, nullptr);
    EXPECT_EQ(logCount("Image Capture Failed: Photo_click_10011.png"), 1);
    EXPECT_EQ(logCount("Image 1 Captured Successfully"), 0);
    EXPECT_FALSE(exists("Photo_click_10011.png.tmp"));
    finishPlayer(1);
    // The failed photograph still used up number 1, so the next one is number 2.
    EXPECT_TRUE(exists("Photo_click_10012.png"));
    EXPECT_TRUE(race->blackStars[0][0]->isVisible());
    // Nobody traced anything, and a score of 0 still earns one star.
    EXPECT_EQ(race->starCounts, (std::array<int, 2>{1, 1}));
}

TEST_F(RacePhotos, ATornFileLeftByAnEarlierKillDoesNotStopThePhotograph) {
    // A broken leftover under the temporary name the save uses. The hex escape ends at the P,
    // which is not a hex digit.
    std::ofstream(writableFile("Photo_click_10011.png.tmp")) << "\x89PNG half";
    finishPlayer(0);
    const Png photo(writableFile("Photo_click_10011.png"));
    EXPECT_TRUE(photo.whole());
    EXPECT_FALSE(exists("Photo_click_10011.png.tmp"));
}

TEST_F(RacePhotos, AKillRightAfterAPhotographLeavesTheWholeFileAndItsCounter) {
    // The fast style forks at the statement below, so the child starts with the race already open.
    // The threadsafe style would start the program again and run the test from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            engine::setLogSink([](const std::string& line) {
                // Dies the moment the line is logged, so the file and the counter must both be on
                // disk before that line. If the line never comes, the child exits normally and the
                // expectation fails.
                if (line == "Image 1 Captured Successfully") raise(SIGKILL);
            });
            finishPlayer(0);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Back in the parent, whose own race and settings store never saw the finish. These checks
    // read what the child left on disk.
    const Png photo(writableFile("Photo_click_10011.png"));
    EXPECT_TRUE(photo.whole());
    EXPECT_EQ(photo.width(), 512);
    EXPECT_FALSE(exists("Photo_click_10011.png.tmp"));
    EXPECT_EQ(storedCounter(), 1);
}

// The stars of both players after the second photograph, by the picture's bands.
struct StarCase {
    int picture;
    int score1;
    int score2;
    int stars1;
    int stars2;
};

// GoogleTest finds this by argument lookup, so it must stay in StarCase's namespace. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const StarCase& c, std::ostream* out) {
    *out << "picture " << c.picture << " scores " << c.score1 << " and " << c.score2;
}

// Opens no race in SetUp, because the picture comes from the parameter.
class RaceStars : public RaceStage, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RaceStars, EachPlayerIsRatedOnTheirOwnScore) {
    const StarCase c = GetParam();
    openRace(c.picture);
    startRace();
    finishPlayer(0);
    // Set between the two finishes: the second one works out the rating, so scores set after it
    // would come too late, and these replace whatever was scored before.
    racePlayer1Score = c.score1;
    racePlayer2Score = c.score2;
    finishPlayer(1);
    EXPECT_EQ(race->starCounts, (std::array<int, 2>{c.stars1, c.stars2}));
    for (int player = 0; player < 2; ++player) {
        const int stars = player == 0 ? c.stars1 : c.stars2;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(race->blackStars[player][i]->isVisible());
            // Gold fills the places from the first on: four stars show indices 0 to 3, over five
            // black ones that are always there.
            EXPECT_EQ(race->goldStars[player][i]->isVisible(), i < stars) << player << " star " << i;
        }
    }
}

// Several cases sit on both sides of a mark: picture 1 goes from one star to two between 19 and
// 20, and from four to five between 63 and 64.
INSTANTIATE_TEST_SUITE_P(Bands, RaceStars,
                         ::testing::Values(StarCase{1, 64, 63, 5, 4}, StarCase{1, 0, 19, 1, 1},
                                           StarCase{1, 20, 35, 2, 3}, StarCase{1, 50, 70, 4, 5},
                                           StarCase{15, 259, 260, 4, 5}, StarCase{15, 130, 130, 3, 3},
                                           StarCase{30, 58, 14, 5, 1}, StarCase{24, 185, 184, 5, 4}));

TEST_F(RacePhotos, TheSecondPhotographBringsTheRatingOnceWhoeverFinishesLast) {
    finishPlayer(1);
    EXPECT_EQ(logCount("Image Captured Successfully"), 1);
    EXPECT_EQ(effectCount("particlee.mp3"), 0);
    racePlayer1Score = 64;
    racePlayer2Score = 30;
    finishPlayer(0);
    // The count goes back to 0 with the rating instead of staying at 2.
    EXPECT_EQ(race->finishedCount, 0);
    EXPECT_EQ(effectCount("particlee.mp3"), 1);
    EXPECT_EQ(logCount("point2====30"), 1);
    EXPECT_EQ(logCount("point3====64"), 1);
    const int voices = effectCount("great you won.mp3") + effectCount("you're friend is a head then you.mp3") +
                       effectCount("that was perfect.mp3");
    // At most one of the three voices may play; none at all passes too.
    EXPECT_LE(voices, 1);
    ASSERT_NE(race->completionParticle, nullptr);
    // Above the 768-unit top of the screen.
    EXPECT_EQ(race->completionParticle->position(), (engine::Vec2{512, 900}));
    EXPECT_EQ(race->completionParticle->zOrder(), 10000001);

    // The result buttons appear at once; the share button never does.
    for (const engine::ImageMenuItem* button : {race->nextItem, race->homeItem, race->settingItem, race->soundItem}) {
        EXPECT_FLOAT_EQ(button->scaleX(), 0.8f);
        EXPECT_FLOAT_EQ(button->scaleY(), 1);
    }
    EXPECT_EQ(race->shareItem->scaleX(), 0);
    EXPECT_FALSE(race->soundItem->isEnabled());
    // Two more seconds' worth of frames would show up a rating that ran again.
    frames(120);
    EXPECT_EQ(effectCount("particlee.mp3"), 1);
}

TEST_F(RacePhotos, GoldStarsGrowOneAfterAnotherBothPlayersInStep) {
    finishPlayer(0);
    racePlayer1Score = 64;
    racePlayer2Score = 50;
    // Drags player 2's knob directly instead of through finishPlayer, which would also run the
    // frames of the knob's move. Stepping single frames catches the one in which the rating comes.
    drag({822, 690}, {760, 690}, 6);
    while (!race->completionParticle) frames(1);
    // From the rating: star k grows over the 0.1 s from 0.2 k s.
    const double ratedAt = raceTime();
    for (int k = 1; k <= 5; ++k) {
        // Leaves 0.03 s on either side of the growth. Star 1 grows from 0.2 s to 0.3 s, so it is
        // checked at 0.17 s and at 0.33 s.
        until(ratedAt + 0.2 * k - 0.03);
        EXPECT_EQ(race->goldStars[0][k - 1]->scaleX(), 0) << k;
        until(ratedAt + 0.2 * k + 0.13);
        EXPECT_FLOAT_EQ(race->goldStars[0][k - 1]->scaleX(), 1) << k;
        EXPECT_FLOAT_EQ(race->goldStars[0][k - 1]->scaleY(), 1) << k;
        // Player 2 earned four.
        EXPECT_FLOAT_EQ(race->goldStars[1][k - 1]->scaleX(), k <= 4 ? 1 : 0) << k;
    }
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

// A counter the store hands back at its largest, or damaged below zero, goes
// on without overflowing into a name never meant.
TEST_F(RacePhotos, TheCounterIsCheckedOnReadingAndStopsAtItsLargest) {
    struct Case {
        int stored;
        int next;
    };
    // The largest int stays as it is, since adding 1 would overflow; a negative value counts as 0,
    // so the next is 1.
    for (const Case c : {Case{2147483647, 2147483647}, Case{-7, 1}}) {
        SCOPED_TRACE(c.stored);
        // Set after the race has opened, so the test also needs the counter to be read when the
        // photograph is taken.
        engine::SettingsStore::instance().setInt(kPhotoMain1, c.stored);
        finishPlayer(0);
        EXPECT_EQ(engine::SettingsStore::instance().getInt(kPhotoMain1), c.next);
        EXPECT_TRUE(exists("Photo_click_1001" + std::to_string(c.next) + ".png"));
        // A fresh race for the next case, because player 1 has already finished this one.
        openRace(1);
        startRace();
    }
}

}  // namespace
}  // namespace race_test
