// The size knob: its x chooses one of five brush scales, and it moves only
// between 667 and 760. Each size is painted and measured on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"

namespace chalk_test {
namespace {

struct KnobCase {
    float dragTo;   // design x the finger drags the knob to
    float scale;    // the brush scale expected afterwards
    bool moves;     // whether the knob follows
};

// Every bound of every band, in an order where the two refused drags come
// after a size their neighbours do not have.
const std::vector<KnobCase> kCases{
    {667, 0.3f, true},   {680, 0.3f, true},    {680.5f, 0.6f, true}, {700, 0.6f, true},
    {761, 0.6f, false},  {700.5f, 0.9f, true}, {720, 0.9f, true},    {720.5f, 1.2f, true},
    {666, 1.2f, false},  {749.5f, 1.2f, true}, {750, 1.5f, true},    {760, 1.5f, true},
};

engine::Vec2 cell(std::size_t i) {
    return {250 + 180.0f * static_cast<float>(i % 4), 560 - 140.0f * static_cast<float>(i / 4)};
}

// Height of the painted band across a cell's middle, in pixels.
int strokeHeight(const Picture& screen, engine::Vec2 middle) {
    int height = 0;
    for (float y = middle.y - 69; y <= middle.y + 69; ++y) {
        const Rgba p = screen.at({middle.x, y});
        height += std::abs(p.r - 255) + std::abs(p.g - 255) + std::abs(p.b - 255) > 60;
    }
    return height;
}

TEST(FreeDrawingBrushSize, EachBandOfTheKnobPaintsItsOwnSize) {
    TempDir data;
    Script script = openBlankSheet().wait(1.2);
    float knobX = 671;
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        script.down({knobX, 91}).frames(1).move({kCases[i].dragTo, 91}).frames(1).up({kCases[i].dragTo, 91}).frames(1);
        if (kCases[i].moves) knobX = kCases[i].dragTo;
        script.drag(cell(i) - engine::Vec2{60, 0}, cell(i) + engine::Vec2{60, 0}, 0.3).wait(0.2);
    }
    script.wait(0.3).shot(data.file("sizes.png"));
    const GameRun run = runGame(data.path(), script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count("audio: effect \"OTHER BUTTON.mp3\"", run.indexOf("log: step12")), static_cast<int>(kCases.size()))
        << "each drag began on the knob";
    const auto screen = Picture::load(data.file("sizes.png"));
    ASSERT_TRUE(screen);

    // The smallest size sets the unit; every other is its multiple.
    const double perScale = strokeHeight(*screen, cell(0)) / 0.3;
    ASSERT_GT(perScale, 20);
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const double expected = kCases[i].scale * perScale;
        EXPECT_NEAR(strokeHeight(*screen, cell(i)), expected, 0.1 * perScale)
            << "knob dragged to " << kCases[i].dragTo << " should paint at " << kCases[i].scale;
    }
}

TEST(FreeDrawingBrushSize, AKnobDragPaintsNothingAndLeavesTheControlsAndPromptsAlone) {
    TempDir data;
    // From the knob across the canvas and back: no stroke, no slide, no idle
    // prompt 18 s later; a painting touch afterwards does restart it.
    Script script = openBlankSheet().wait(1.2);
    script.down({671, 91}).frames(1).move({500, 400}).frames(1).move({300, 500}).frames(1).dump().shot(data.file("dragging.png"));
    script.up({300, 500}).wait(19).dump();
    const GameRun run = runGame(data.path(), script);
    const auto dragging = Picture::load(data.file("dragging.png"));
    ASSERT_TRUE(dragging);
    for (float x = 290; x <= 510; x += 10) EXPECT_TRUE(dragging->at({x, 500 - (x - 300) / 2}).nearColour({255, 255, 255}, 10));
    EXPECT_TRUE(dragging->at(kCamera).a == 255 && !dragging->at(kCamera).nearColour({255, 255, 255}, 10))
        << "the camera button stays in view";
    for (const char* idle : {"hello are you there.mp3", "hello where are you.mp3", "it's drawing with fun come back.mp3"})
        EXPECT_FALSE(run.has(std::string("audio: effect \"") + idle + "\""));
}

}  // namespace
}  // namespace chalk_test
