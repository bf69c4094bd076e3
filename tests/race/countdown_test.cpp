// The countdown: three numbers a second apart on both halves with their
// beeps, the start chime, and a second later the blocker gone, touches on
// and a start voice; nothing a child does before then counts.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "race/race_stage.h"

namespace race_test {
namespace {

// The cases step a simulated clock frame by frame from the opening of a race and check the screen
// at chosen moments between the countdown's events. Sound is judged from the recorded audio lines
// and pictures from the countdown sprites; whether a number fits its half is judged by comparing
// two renderings of one frame. The two voices below are alternatives: a full countdown must play
// one of them, and one left early must play neither.
constexpr const char* kStartVoices[] = {"who draws the picture fast and perfect.mp3",
                                        "this 1 is for you and your friend.mp3"};

class RaceCountdown : public RaceStage {
protected:
    // `at` is the clock after the frame in which the line turned up, so it can lag the real moment
    // by up to a frame.
    struct Heard {
        double at;
        std::string line;
    };
    // Every audio line from now until `seconds`, with when it came.
    std::vector<Heard> listenUntil(double seconds) {
        std::vector<Heard> heard;
        // Lines left from opening the race would otherwise be stamped with the first frame's time.
        clearAudio();
        // Half a frame of slack keeps rounding in the summed clock from adding one frame too many.
        while (raceTime() + kFrame / 2 < seconds) {
            frames(1);
            for (const std::string& line : audioLines()) heard.push_back({raceTime(), line});
            // Emptied after each frame, so that a line is collected once and stamped with its own
            // frame.
            clearAudio();
        }
        return heard;
    }
};

TEST_F(RaceCountdown, NumbersBeepsChimeAndStartVoiceComeASecondApart) {
    openRace(1);
    const std::vector<Heard> heard = listenUntil(6);
    // Four beeps and one voice; the test must stop here on any other count, because the entries
    // are read by index below.
    ASSERT_EQ(heard.size(), 5u);
    const std::vector<std::string> beeps{"CountDown_SOund1.m4a", "CountDown_SOund2.m4a", "CountDown_SOund3.m4a",
                                         "CountDown_SOund4.m4a"};
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        EXPECT_EQ(heard[i].line, effectLine(beeps[i]));
        // The first beep is due at 1 s and the chime, index 3, at 4 s.
        EXPECT_NEAR(heard[i].at, 1.0 + static_cast<double>(i), 1.5 * kFrame) << beeps[i];
    }
    // One of the two start voices, once, a second after the chime.
    const bool aStartVoice =
        heard[4].line == effectLine(kStartVoices[0]) || heard[4].line == effectLine(kStartVoices[1]);
    EXPECT_TRUE(aStartVoice) << heard[4].line;
    EXPECT_NEAR(heard[4].at, 5.0, 2.5 * kFrame);
    EXPECT_EQ(race->countdownValue, 0);
    EXPECT_EQ(race->startVoicePlayed, 1);
}

TEST_F(RaceCountdown, EachNumberShowsOnBothHalvesForSixTenthsOfASecond) {
    openRace(1);
    const char* numbers[] = {"level_complated_number_3.png", "level_complated_number_2.png",
                             "level_complated_number_1.png"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const double shownAt = 1.0 + step;
        // For the first number the three looks fall at 1.05, 1.45 and 1.65 s: still fading in,
        // settled at its plain size, and gone.
        until(shownAt + 0.05);
        for (int player = 0; player < 2; ++player) {
            const engine::Sprite* number = race->countdownSprites[player];
            EXPECT_TRUE(number->isVisible());
            EXPECT_EQ(pictureOf(number), numbers[step]);
            // Fading in at three times its size, still turned towards its player.
            EXPECT_GT(number->scaleX(), 2.5f);
            EXPECT_LT(number->opacity(), 255);
            EXPECT_EQ(number->rotation(), player == 0 ? 90 : -90);
        }
        until(shownAt + 0.45);
        for (const engine::Sprite* number : race->countdownSprites) {
            EXPECT_TRUE(number->isVisible());
            EXPECT_FLOAT_EQ(number->scaleX(), 1);
            EXPECT_EQ(number->opacity(), 255);
        }
        until(shownAt + 0.65);
        for (const engine::Sprite* number : race->countdownSprites) EXPECT_FALSE(number->isVisible());
    }
    // The start shows no number.
    until(4.3);
    for (const engine::Sprite* number : race->countdownSprites) EXPECT_FALSE(number->isVisible());
}

// The pixels a number changes on the screen at its largest, the moment its
// fade-in ends: the same frame drawn with and without both numbers.
struct NumberExtent {
    int left = 0, right = 0, top = 0, bottom = 0;
    int pixels = 0;
};

// Call this while a number is still fading in. Only player 1's sprite is polled, so both sprites
// must run in step. It copies the frame, hides both numbers, draws again and sorts every differing
// pixel into the half it lies in.
std::array<NumberExtent, 2> numberExtentsAtTheirLargest(RaceScreen* race, double shownAt) {
    engine::Director& director = engine::Director::instance();
    while (race->countdownSprites[0]->opacity() < 255) test_support::frames(1);
    // The number shrinks from three times its size, so a scale still above 2.9 shows that the peak
    // frame was caught and not a later, smaller one.
    EXPECT_GT(race->countdownSprites[0]->scaleX(), 2.9f) << "past its largest at " << shownAt;
    cairo_surface_t* surface = director.frameSurface();
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // The pixels are copied because the frame is drawn again before the comparison.
    std::vector<Pixel> with(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) with[static_cast<std::size_t>(y * width + x)] = pixelAt(surface, x, y);
    for (engine::Sprite* number : race->countdownSprites) number->setVisible(false);
    // A step of zero seconds redraws without moving any animation on, which leaves the numbers as
    // the only difference.
    director.step(0);
    surface = director.frameSurface();
    std::array<NumberExtent, 2> extents{};
    // The bounds start inside out, so the first changed pixel sets all four: a pixel at x 100
    // makes both left and right 100. A half without changes keeps a pixel count of 0.
    for (NumberExtent& e : extents) e = {width, -1, height, -1, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixelAt(surface, x, y) == with[static_cast<std::size_t>(y * width + x)]) continue;
            // The split is by position, not by sprite. If player 1's number spills over the line
            // in a window 1024 wide, the pixel at x 512 becomes the left bound of player 2's half
            // and fails the check there.
            NumberExtent& e = extents[x < width / 2 ? 0 : 1];
            e = {std::min(e.left, x), std::max(e.right, x), std::min(e.top, y), std::max(e.bottom, y), e.pixels + 1};
        }
    }
    // Shown again so that the countdown carries on as if it had not been disturbed.
    for (engine::Sprite* number : race->countdownSprites) number->setVisible(true);
    return extents;
}

// The host's surface, in pixels.
struct Surface {
    int width;
    int height;
};

// GoogleTest finds this through the type's namespace and prints a size instead of raw bytes when a
// case fails.
void PrintTo(const Surface& s, std::ostream* out) { *out << s.width << " x " << s.height; }

// The base is already a test fixture, so only the parameter interface is added; `TestWithParam`
// would bring in a second `testing::Test`.
class RaceCountdownNumbers : public RaceCountdown, public ::testing::WithParamInterface<Surface> {};

TEST_P(RaceCountdownNumbers, EachNumberAtItsLargestLiesInsideItsHalf) {
    const Surface surface = GetParam();
    // The size is set before the race opens, so the screen is built for this window.
    engine::Director::instance().setFrameSize(surface.width, surface.height);
    openRace(1);
    const int half = surface.width / 2;
    for (int step = 0; step < 3; ++step) {
        const double shownAt = 1.0 + step;
        SCOPED_TRACE(shownAt);
        // One frame in, the opacity polled next belongs to this number and not to the one before.
        until(shownAt + kFrame);
        const std::array<NumberExtent, 2> extents = numberExtentsAtTheirLargest(race, shownAt);
        for (int player = 0; player < 2; ++player) {
            const NumberExtent& e = extents[player];
            SCOPED_TRACE(player);
            // This check gives the four below their meaning: an untouched extent, with left at the
            // width and right at -1, would pass them all.
            EXPECT_GT(e.pixels, 1000) << "no number to be seen";
            // Clear of the dividing line and of every window edge.
            EXPECT_GT(e.left, player == 0 ? 0 : half);
            // With a width of 1024 player 1 may reach x 510 at most, and player 2 may begin at 513
            // at the earliest.
            EXPECT_LT(e.right, player == 0 ? half - 1 : surface.width - 1);
            EXPECT_GT(e.top, 0);
            EXPECT_LT(e.bottom, surface.height - 1);
        }
        until(shownAt + 0.7);
    }
}

// The two windows differ in shape as well as size, and their dividing lines fall at x 512 and 640.
INSTANTIATE_TEST_SUITE_P(Windows, RaceCountdownNumbers,
                         ::testing::Values(Surface{1024, 768}, Surface{1280, 720}));

TEST_F(RaceCountdown, TheBlockerGoesAndTouchesComeOnOneSecondAfterTheChime) {
    openRace(1);
    // The looks at 4.9 and 5.1 s bracket the start, which is due at 5 s.
    until(4.9);
    EXPECT_FALSE(race->isTouchEnabled());
    EXPECT_TRUE(race->blockerMenu->isVisible());
    until(5.1);
    EXPECT_TRUE(race->isTouchEnabled());
    EXPECT_FALSE(race->blockerMenu->isVisible());
    EXPECT_FALSE(race->blockerMenu->isEnabled());
    EXPECT_EQ(race->blockerMenu->position(), RaceScreen::kParkedBlocker);
    // Nothing counts on afterwards.
    clearAudio();
    until(9);
    EXPECT_EQ(audioLines(), std::vector<std::string>{});
}

TEST_F(RaceCountdown, TouchesBeforeTheStartDrawNothingScoreNothingAndArmNoKnob) {
    openRace(1);
    const engine::Vec2 checkpoint = race->checkpoints->get(0);
    const engine::Vec2 checkpoint2 = race->player2Checkpoints->get(0);
    // Kept to show later that no checkpoint was struck off the list.
    const std::size_t listed = race->checkpoints->count();
    until(1.5);
    clearAudio();
    // Over both pictures' checkpoints and both knobs, until just before the start.
    drag({20, 300}, checkpoint, 10, 0, false);
    // Neither finger is lifted by its drag, so both are down together until the two calls below.
    drag({1000, 300}, checkpoint2, 10, 1, false);
    up(checkpoint, 0);
    up(checkpoint2, 1);
    // Both drags run beyond the finishing marks, 200 for player 1 and 770 for player 2, so either
    // would finish its knob once the race is on.
    drag({156, 690}, {215, 690}, 8);
    drag({822, 690}, {755, 690}, 8);
    while (raceTime() < 4.9) drag({100, 100}, {400, 600}, 20);
    EXPECT_EQ(racePlayer1Score, 0);
    EXPECT_EQ(racePlayer2Score, 0);
    EXPECT_EQ(race->checkpoints->count(), listed);
    for (int player = 0; player < 2; ++player) {
        EXPECT_EQ(cairo_image_surface_get_width(race->canvasTextures[player]->surface()), 512);
        EXPECT_EQ(opaquePixelsIn(race->canvasTextures[player]->surface(), 0, 0, 512, 640), 0) << player;
        EXPECT_EQ(race->finishKnobs[player]->tag(), RaceScreen::kKnobIdle);
        EXPECT_EQ(race->fingerParticles[player]->position(), RaceScreen::kParkedSparkle);
    }
    EXPECT_EQ(race->finishKnobs[0]->position(), (engine::Vec2{156, 690}));
    EXPECT_EQ(race->finishKnobs[1]->position(), (engine::Vec2{822, 690}));
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 0);
}

TEST_F(RaceCountdown, TheBackKeyDuringTheCountdownGoesStraightToTheMainMenu) {
    openRace(1);
    // The second beep has played and the third is due at 3 s, so everything listed below is still
    // to come when the key is pressed.
    until(2.5);
    back();
    // The new scene takes over at the start of the next frame.
    frames(1);
    EXPECT_EQ(runningScreen(), "MainMenu");
    clearAudio();
    // Well past 5 s, when the voice would have played had the countdown lived on.
    until(7);
    for (const char* sound : {"CountDown_SOund3.m4a", "CountDown_SOund4.m4a", kStartVoices[0], kStartVoices[1]})
        EXPECT_EQ(effectCount(sound), 0) << sound;
}

TEST_F(RaceCountdown, TheBackKeyStopsEverySoundBeforeLeaving) {
    openRace(1);
    until(1.2);
    clearAudio();
    back();
    ASSERT_FALSE(audioLines().empty());
    // The stop has to be the first line, or it would also cut off a sound that the key itself
    // starts.
    EXPECT_EQ(audioLines().front(), "audio: effects stop");
}

}  // namespace
}  // namespace race_test
