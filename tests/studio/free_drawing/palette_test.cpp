// The palette: twenty swatches that slide in from the left in 1.0 s, seen
// through a 600-unit window onto the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"

namespace chalk_test {
namespace {

constexpr float kPaletteRow = 100;
// The edit button opens free drawing 0.4 s (24 frames) after the tap.
constexpr int kFramesBeforeWatching = 18;
constexpr int kFramesWatched = 72;

// The swatch (1 to 20) whose tint a pixel shows, if any: the swatch picture
// is a white blob, slightly shaded, so its pixels lie near their colour.
std::optional<int> swatchAt(const Picture& screen, float x) {
    const Rgba p = screen.at({x, kPaletteRow});
    std::optional<int> best;
    double bestDistance = 30;
    for (std::size_t i = 0; i < kPaletteColours.size(); ++i) {
        const engine::Color3B c = kPaletteColours[i];
        const double d = std::hypot(std::hypot(p.r - c.r, p.g - c.g), p.b - c.b);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

class FreeDrawingPalette : public ::testing::Test {
protected:
    // One run, frame by frame around the opening; `first` is the first frame
    // drawn with free drawing on screen.
    static void SetUpTestSuite() {
        data = new TempDir;
        Script script = Script().wait(4.5).tap(kMenuEdit).frames(kFramesBeforeWatching);
        for (int i = 0; i < kFramesWatched; ++i) script.frames(1).dump().shot(shotPath(i));
        const std::vector<std::string> scenes = runGame(data->path(), script).scenes();
        for (std::size_t i = 0; i < scenes.size() && first < 0; ++i)
            if (scenes[i] == "FreeDrawing") first = static_cast<int>(i);
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    void SetUp() override {
        ASSERT_GT(first, 0) << "free drawing opens within the frames watched, after the main menu";
        ASSERT_LT(first + 60, kFramesWatched);
    }
    static std::string shotPath(int frame) { return data->file("frame-" + std::to_string(frame) + ".png"); }
    static Picture frameAfter(int frames) { return *Picture::load(shotPath(first + frames)); }

    static inline TempDir* data = nullptr;
    static inline int first = -1;
};

TEST_F(FreeDrawingPalette, StartsWithTheLastSwatchesInViewAndEndsWithTheFirstSixAfterOneSecond) {
    // Swatch i stands at 100 i - 1600 in the strip at first and at
    // 30 + 100 (i - 1) a second later; the strip's window starts at x 5.
    const Picture start = frameAfter(0);
    for (int i = 17; i <= 20; ++i) EXPECT_EQ(swatchAt(start, 5 + 100.0f * i - 1600), i) << "swatch " << i << " at first";
    EXPECT_EQ(swatchAt(start, 505), std::nullopt) << "nothing beyond the last swatch";

    const Picture moved = frameAfter(60);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(swatchAt(moved, 5 + 30 + 100.0f * (i - 1)), i) << "swatch " << i << " at 1.0 s";
    EXPECT_EQ(swatchAt(moved, 635), std::nullopt) << "swatch 7 lies beyond the 600-unit window";
}

TEST_F(FreeDrawingPalette, IsStillOnTheWayHalfASecondIn) {
    // Linear, 1530 units in the second: each swatch is 765 units on.
    const Picture half = frameAfter(30);
    for (int i : {9, 14}) EXPECT_EQ(swatchAt(half, 5 + 100.0f * i - 1600 + 765), i);
}

}  // namespace
}  // namespace chalk_test
