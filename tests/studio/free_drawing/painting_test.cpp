// Painting: the controls slide away once per painting touch and come back
// when it ends, the spoken prompts, swatch touches that never paint, and the
// tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"

namespace chalk_test {
namespace {

// The names are compared letter for letter with what the host prints, so odd spellings and the
// space before an extension have to stay.
const std::set<std::string> kPraise{
    "draw whatever you wish.mp3", "it's easy.mp3",       "come on you can try.mp3",
    "that's very cute.mp3",       "put your imagination on paper.mp3", "wow splend it.mp3",
    "very intelligent .mp3",      "you draw very well.mp3", "beautiful.mp3",
    "it's drawing with fun come back.mp3",
};
// The last prompt is in the praise set too. It counts for whichever set is asked about, so the
// range of lines has to keep the two kinds apart.
const std::set<std::string> kIdle{"hello are you there.mp3", "hello where are you.mp3", "it's drawing with fun come back.mp3"};

// Effects played from line `from` up to line `to` that belong to `prompts`.
int promptsPlayed(const GameRun& run, const std::set<std::string>& prompts, int from, int to) {
    int played = 0;
    // A line that was not found gives -1. As `from` that is raised to 0, and as `to` it leaves
    // nothing to count.
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(run.lines.size()); ++i) {
        const std::string& line = run.lines[static_cast<std::size_t>(i)];
        const std::string prefix = "audio: effect \"";
        // Cuts off the prefix and the closing quote: for beautiful.mp3 the line has 29 characters,
        // and 29 - 15 - 1 leaves the 13 of the name.
        if (line.rfind(prefix, 0) == 0 && prompts.count(line.substr(prefix.size(), line.size() - prefix.size() - 1)))
            ++played;
    }
    return played;
}

// White within 12 counts as bare sheet, so this also tells that a control has left a spot.
bool sheetAt(const Picture& screen, engine::Vec2 at) { return screen.at(at).nearColour({255, 255, 255}, 12); }
bool inkAt(const Picture& screen, engine::Vec2 at, engine::Color3B ink = kPaletteColours[0]) {
    return screen.at(at).nearColour(ink, 16);
}
// Anything but white counts as the camera, so strokes in these tests must keep away from that
// spot.
bool cameraShown(const Picture& screen) { return !sheetAt(screen, kCamera); }
bool paletteShown(const Picture& screen) {
    // Looks where the first swatch lies in an unscrolled palette, so scrolling it would make this
    // fail too.
    return screen.at(swatch(1)).nearColour(kPaletteColours[0], 30);
}

// A finger down at `from`, moving one unit a frame to the right.
Script& longStroke(Script& script, engine::Vec2 from, int frames, const std::string& shotAtOneSecond) {
    script.down(from).frames(1);
    // At 60 frames a second, 540 moves last nine seconds and end 540 units to the right. The
    // screenshot is taken with the finger still down, and a stroke under 60 moves takes none.
    for (int f = 1; f <= frames; ++f) {
        script.move({from.x + static_cast<float>(f), from.y}).frames(1);
        if (f == 60) script.shot(shotAtOneSecond);
    }
    return script;
}

TEST(FreeDrawingPainting, TheControlsSlideOutOncePerTouchAndTheyComeBackWhenItEnds) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5).shot(data.file("before.png")).dump();
    // Nine seconds of one touch: praise comes at 4 s and 8 s only if the first
    // painted move alone slides the controls and starts the praise timer.
    longStroke(script, {150, 300}, 540, data.file("painting.png")).dump();
    // Lifts where the last move ended, 150 + 540 = 690. The wait gives the controls time to slide
    // back before the screenshot.
    script.up({690, 300}).wait(0.3).shot(data.file("lifted.png")).dump();
    longStroke(script, {150, 500}, 70, data.file("second.png")).up({220, 500}).wait(0.3).dump();
    const GameRun run = runGame(data.path(), script);
    ASSERT_EQ(run.status, 0);

    const std::vector<std::string> dumps = run.starting("scene: ");
    // One dump before the first stroke, one at its end with the finger still down, one after
    // lifting and one after the second stroke.
    ASSERT_EQ(dumps.size(), 4u);
    const int strokeStart = run.indexOf("scene: FreeDrawing");
    // The first two dumps serve as marks in the output: what was printed between them happened
    // during the long stroke.
    const int strokeEnd = run.indexOf("scene: FreeDrawing", strokeStart + 1);
    // Nine seconds hold the prompts at 4 and 8 but stop short of a third at 12.
    EXPECT_EQ(promptsPlayed(run, kPraise, strokeStart, strokeEnd), 2) << "praise at 4 s and 8 s of the stroke";

    const auto before = Picture::load(data.file("before.png"));
    const auto painting = Picture::load(data.file("painting.png"));
    const auto lifted = Picture::load(data.file("lifted.png"));
    const auto second = Picture::load(data.file("second.png"));
    ASSERT_TRUE(before && painting && lifted && second);
    EXPECT_TRUE(cameraShown(*before) && paletteShown(*before));
    EXPECT_FALSE(cameraShown(*painting)) << "the camera hides while a finger paints";
    EXPECT_FALSE(paletteShown(*painting)) << "the palette leaves through the bottom";
    // The back button's blue, below and right of its arrow.
    constexpr engine::Vec2 kBackBlue{125, 668};
    // Compared with the earlier screenshot, not with a fixed colour: the spot only has to change
    // clearly.
    EXPECT_FALSE(painting->at(kBackBlue).near(before->at(kBackBlue), 30)) << "so does the back button";
    EXPECT_TRUE(inkAt(*painting, {155, 300}));
    EXPECT_TRUE(cameraShown(*lifted) && paletteShown(*lifted)) << "and everything is back when the finger lifts";
    EXPECT_FALSE(cameraShown(*second) || paletteShown(*second)) << "the next painting touch slides them out again";
}

TEST(FreeDrawingPainting, TheIdlePromptComesEighteenSecondsAfterAFingerLifts) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The dumps fall about 17.8 and 18.2 seconds after the lift, one on each side of the 18.
    script.drag({200, 300}, {400, 300}, 0.3).wait(17.8).dump().wait(0.4).dump();
    const GameRun run = runGame(data.path(), script);
    // The line logged when the drag ends at its last point marks the moment the finger lifted.
    const int lifted = run.indexOf("log: X==400.000000 ,300.000000");
    const int at17_8 = run.indexOf("scene: FreeDrawing");
    ASSERT_GT(lifted, 0);
    EXPECT_EQ(promptsPlayed(run, kIdle, lifted, at17_8), 0);
    EXPECT_EQ(promptsPlayed(run, kIdle, at17_8, static_cast<int>(run.lines.size())), 1);
}

TEST(FreeDrawingPainting, ATouchEndsWhereTheFingerLiftsNotWhereItLastMoved) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The last move and the lift are at different points, so the logged position shows which of
    // the two was used.
    script.down({200, 300}).frames(1).move({260, 300}).frames(1).up({300, 320}).wait(0.3);
    script.down(kKnob).frames(1).move({690, 91}).frames(1).up({700, 120}).frames(1);
    const GameRun run = runGame(data.path(), script);
    // Without this sound the second touch might have missed the knob and been one more painting
    // touch, and the last check would prove nothing about knob drags.
    ASSERT_TRUE(run.has("audio: effect \"OTHER BUTTON.mp3\"")) << "the second touch began on the knob";
    EXPECT_TRUE(run.has("log: X==300.000000 ,320.000000")) << "a painting touch";
    EXPECT_TRUE(run.has("log: X==700.000000 ,120.000000")) << "a knob drag";
}

TEST(FreeDrawingPainting, AFingerOnASwatchPaintsNothingUntilItLifts) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // Dumped with the finger still down, to catch the state that holds painting back.
    script.down(swatch(2)).frames(1).dump();
    for (int f = 1; f <= 30; ++f) script.move({swatch(2).x + 15 * f, swatch(2).y + 10 * f}).frames(1);
    // The sparkle follows the finger all the same: its trail fades first.
    script.up({485, 400}).frames(1).dump().wait(1.5).shot(data.file("resting.png"));
    script.drag({200, 600}, {500, 600}, 0.3).wait(0.3).shot(data.file("after.png"));
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: tag==2"));
    // Dump 0 was taken during the touch and reads 1. The next line reads the last dump, after the
    // lift, where 2 means painting is possible again.
    EXPECT_EQ(run.valueInDump(0, "state", "drawing_main_scroll"), "1");
    EXPECT_EQ(run.state("drawing_main_scroll"), "2");
    const auto resting = Picture::load(data.file("resting.png"));
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(resting && after);
    // Starts at move 10, which is {285, 200}, because earlier moves are still close to the row of
    // swatches at height 100.
    for (int f = 10; f <= 30; f += 5)
        EXPECT_TRUE(sheetAt(*resting, {swatch(2).x + 15 * f, swatch(2).y + 10 * f})) << "no paint at move " << f;
    // Swatches count from 1 and the colours from 0, so swatch 2 paints with entry 1.
    EXPECT_TRUE(inkAt(*after, {350, 600}, kPaletteColours[1])) << "the next touch paints, in the swatch's colour";
}

TEST(FreeDrawingPainting, ACancelledSwatchTouchLeavesPaintingPossible) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The touch ends by cancel, with no lift to give painting back.
    script.down(swatch(3)).frames(1).cancel(swatch(3)).frames(1).dump();
    script.drag({200, 600}, {500, 600}, 0.3).wait(0.3).shot(data.file("after.png"));
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: tag==3"));
    // The same value as after an ordinary lift, so a cancel must reset it as well.
    EXPECT_EQ(run.state("drawing_main_scroll"), "2");
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(after);
    EXPECT_TRUE(inkAt(*after, {350, 600}, kPaletteColours[2]));
}

TEST(FreeDrawingPainting, ACancelledPaintingTouchBringsTheControlsBack) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The moves paint before the cancel arrives, and that paint is expected to stay.
    script.down({200, 600}).frames(1).move({260, 600}).frames(1).move({320, 600}).frames(1).cancel({320, 600});
    script.wait(0.3).shot(data.file("cancelled.png"));
    // A second touch shows that the cancelled one left nothing behind that would stop painting or
    // keep the controls in place.
    longStroke(script, {200, 400}, 70, data.file("next.png")).up({270, 400}).frames(1);
    const GameRun run = runGame(data.path(), script);
    const auto cancelled = Picture::load(data.file("cancelled.png"));
    const auto next = Picture::load(data.file("next.png"));
    ASSERT_TRUE(cancelled && next);
    EXPECT_TRUE(inkAt(*cancelled, {260, 600}));
    EXPECT_TRUE(cameraShown(*cancelled) && paletteShown(*cancelled));
    EXPECT_FALSE(cameraShown(*next)) << "the next touch paints and slides the controls out";
    EXPECT_TRUE(inkAt(*next, {215, 400}));
}

TEST(FreeDrawingPainting, TheEraserRemovesPaintAndAColourTapPaintsAgain) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The eraser goes over the middle of the first stroke alone, x 380 to 420 of 200 to 600, so
    // {300, 600} keeps its ink while {400, 600} turns white.
    script.drag({200, 600}, {600, 600}, 0.4).wait(0.2).tap(kEraser).wait(0.2);
    // The swatch tap has to do two things: leave the eraser and set the colour of the stroke that
    // follows.
    script.drag({380, 600}, {420, 600}, 0.2).wait(0.2).tap(swatch(2)).wait(0.2);
    script.drag({200, 450}, {600, 450}, 0.4).wait(0.3).shot(data.file("after.png"));
    const GameRun run = runGame(data.path(), script);
    for (const char* sound : {"eraser tap.mp3", "colour tap.mp3"})
        EXPECT_TRUE(run.has(std::string("audio: effect \"") + sound + "\"")) << sound;
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(after);
    EXPECT_TRUE(inkAt(*after, {300, 600}));
    EXPECT_TRUE(sheetAt(*after, {400, 600})) << "erased";
    EXPECT_TRUE(inkAt(*after, {400, 450}, kPaletteColours[1])) << "painting again, in green";
}

// Pixels of a tool's picture in two screenshots differ while it pulses.
bool toolChanged(const Picture& a, const Picture& b, engine::Vec2 tool) {
    // Compares every second unit of a strip 40 wide and 120 high. For a tool given at y 40 the
    // strip starts at y 0, below the last row, where both pictures read as clear black and so
    // count as equal.
    for (float y = tool.y - 40; y <= tool.y + 80; y += 2)
        for (float x = tool.x - 20; x <= tool.x + 20; x += 2)
            if (!a.at({x, y}).near(b.at({x, y}), 6)) return true;
    return false;
}

TEST(FreeDrawingPainting, OnlyTheLastTappedToolPulsesAfterStrokesHaveStoppedThePulses) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // Each stroke stops every action of the tools; each tap stops the pulses
    // it holds and starts its own.
    script.tap(kBrush).wait(0.2).drag({200, 600}, {400, 600}, 0.2).wait(0.3);
    // By now all three tools have been tapped and two strokes have stopped their pulses, so a
    // pulse wrongly started again could show on the brush or the pencil.
    script.tap(kEraser).wait(0.1).tap(kPencil).wait(0.1).drag({200, 500}, {400, 500}, 0.2).wait(0.3);
    // The eraser is tapped last. The two screenshots are a quarter of a second apart, so a pulsing
    // tool is caught at two sizes while a still one looks the same.
    script.tap(kBrush).wait(0.1).tap(kEraser).wait(0.5).shot(data.file("a.png")).wait(0.25).shot(data.file("b.png"));
    const GameRun run = runGame(data.path(), script);
    ASSERT_EQ(run.status, 0);
    const auto a = Picture::load(data.file("a.png"));
    const auto b = Picture::load(data.file("b.png"));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(toolChanged(*a, *b, {975, 60})) << "the eraser pulses";
    EXPECT_FALSE(toolChanged(*a, *b, {913, 40})) << "the brush is still";
    EXPECT_FALSE(toolChanged(*a, *b, {841, 40})) << "the pencil is still";
}

}  // namespace
}  // namespace chalk_test
