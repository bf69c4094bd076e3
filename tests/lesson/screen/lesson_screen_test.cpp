// The lesson screen as a child meets it: construction, timeline, the knob,
// tools and colours, the colour strip, strokes on the canvas, tracing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "game/tables/lesson_path_table.h"
#include "engine/base/point_array.h"
#include "engine/render/texture.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// Where the brush waits between strokes. Tests compare against it to tell a finished stroke from
// one still in progress.
constexpr engine::Vec2 kParkedBrush = LessonScreen::kParkedBrush;
constexpr engine::Vec2 kParkedSparkle = LessonScreen::kParkedSparkle;
// The swatch of tag 101 once the strip has slid into place.
constexpr engine::Vec2 kFirstSwatch{35, 185};

// Compares only the end of the path, so a test can give a bare file name whatever directory the
// texture came from. The size check must come first: with a path shorter than the name the
// subtraction would wrap round and compare() would throw. A sprite without a texture counts as no
// match.
bool usesTexture(const engine::Sprite* sprite, const std::string& name) {
    const engine::Texture* texture = sprite->texture();
    if (!texture) return false;
    const std::string& path = texture->path();
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

// Shared steps for the tests below. The lessons they open start from the globals that LessonStage
// resets, so a test may open several in a row and still begin each with an empty canvas.
class LessonScreenTest : public LessonStage {
protected:
    // A lesson past its 6.5 s start, ready for strokes.
    LessonScreen* openReady(int picture) {
        LessonScreen* lesson = openLesson(picture);
        // A little more than 6.5 s, so rounding to whole frames can't leave the lesson still
        // refusing touches.
        advance(6.6f);
        return lesson;
    }
    // A swatch tap as its menu gives it: fired, then strokes allowed again at the lift.
    static void pickColour(LessonScreen* lesson, int tag) {
        // Swatch tags start at 101, so tag 107 is item 6, which matches kPaletteColours[6].
        // activate() runs the item without any touch, so no lift follows to set the stroke mode
        // back to 2, and the next line does it by hand.
        lesson->swatchItems[static_cast<std::size_t>(tag - 101)]->activate();
        lessonStrokeMode = 2;
    }
    // A canvas pixel under a window point: stamps land 35 left and 25 down.
    static Pixel canvasPixelUnder(LessonScreen* lesson, engine::Vec2 window) {
        // Surface rows count from the top while window y counts from the bottom. With a canvas 720
        // high and stamps 25 lower, the row is 720 - (y - 25) = 745 - y. Window point (320, 500)
        // therefore reads column 285, row 245.
        return pixelAt(lesson->canvasTexture->surface(), static_cast<int>(window.x - 35),
                       static_cast<int>(745 - window.y));
    }
};

TEST_F(LessonScreenTest, IsBuiltIdleWithTheWholeListAndThePencil) {
    LessonScreen* lesson = openLesson(4);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_EQ(lessonStrokeMode, 2);
    EXPECT_EQ(tapMenuBand, 2);
    EXPECT_EQ(lesson->bigStep, 1);
    EXPECT_EQ(lesson->smallStep, 1);
    EXPECT_EQ(lesson->settingsState, 1);
    ASSERT_EQ(lesson->checkpoints->count(), 50u);
    // Both lists start equal. Tracing takes points out of checkpoints, while allCheckpoints keeps
    // the whole picture to measure against.
    EXPECT_EQ(lesson->allCheckpoints->points(), lesson->checkpoints->points());
    const auto apple = lessonPathList(4);
    EXPECT_EQ(lesson->checkpoints->get(0),
              (engine::Vec2{static_cast<float>(apple.front().x), static_cast<float>(apple.front().y)}));
    EXPECT_EQ(lesson->checkpoints->get(49),
              (engine::Vec2{static_cast<float>(apple.back().x), static_cast<float>(apple.back().y)}));

    EXPECT_EQ(lesson->canvasTexture->pixelsWide(), 958);
    EXPECT_EQ(lesson->canvasTexture->pixelsHigh(), 720);
    EXPECT_EQ(lesson->canvasTexture->position(), (engine::Vec2{512, 385}));
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
    EXPECT_TRUE(usesTexture(lesson->brushSprite, "White_Dot.png"));
    EXPECT_FLOAT_EQ(lesson->brushSprite->scaleX(), 0.3f);
    EXPECT_EQ(lesson->brushSprite->color(), kPaletteColours[0]);
    EXPECT_EQ(lesson->brushSprite->blendFunc(), kPaintBlend);
    EXPECT_EQ(lesson->fingerParticle->position(), kParkedSparkle);
    // Next stays hidden and disabled until a finger has been lifted from the canvas.
    EXPECT_FALSE(lesson->nextItem->isVisible());
    EXPECT_FALSE(lesson->nextItem->isEnabled());
    EXPECT_EQ(lesson->eraserMode, 0);
    // The pencil pulses as the selected tool; the others rest.
    EXPECT_EQ(lesson->toolItems[0]->runningActionCount(), 1u);
    EXPECT_EQ(lesson->toolItems[3]->runningActionCount(), 0u);
    EXPECT_EQ(effectCount("look at the picture given and start drawing.mp3"), 1);
}

TEST_F(LessonScreenTest, PicturesOutsideTheLessonsGiveEmptyLists) {
    // Zero, a number too high and a negative one: each must still build a screen, with empty lists
    // instead of a read outside the path table.
    for (int picture : {0, 31, -2}) {
        LessonScreen* lesson = openLesson(picture);
        ASSERT_NE(lesson, nullptr) << picture;
        EXPECT_EQ(lesson->checkpoints->count(), 0u);
        EXPECT_EQ(lesson->allCheckpoints->count(), 0u);
        EXPECT_EQ(lesson->smallStepImages[0], nullptr);
    }
}

TEST_F(LessonScreenTest, TheBackKeyWaitsForOnePointFiveSeconds) {
    openLesson(4);
    advance(1.4f);
    back();
    // This wait shows that the early key press was dropped and not merely held back: the lesson is
    // still running well after the 1.5 s limit. Only the second press leads to the picker.
    advance(1.5f);
    EXPECT_EQ(runningScreen(), "LessonScreen");
    back();
    advance(1.2f);
    EXPECT_EQ(runningScreen(), "LessonPicker");
}

TEST_F(LessonScreenTest, TouchesWaitForSixPointFiveSeconds) {
    LessonScreen* lesson = openLesson(4);
    const engine::Vec2 first = lesson->checkpoints->get(0);
    advance(6.3f);
    // The line runs from 30 units left of the first checkpoint to 5 units right of it, so it must
    // cross it. The same drag is repeated later, which leaves the elapsed time as the only
    // difference between the two outcomes.
    drag({first.x - 30, first.y}, {first.x + 5, first.y}, 10);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_FALSE(lesson->nextItem->isVisible());
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
    advance(0.3f);
    drag({first.x - 30, first.y}, {first.x + 5, first.y}, 10);
    // At least one, not exactly one, because neighbouring checkpoints may lie within reach of the
    // same drag.
    EXPECT_GE(lessonScore, 1);
    EXPECT_TRUE(lesson->nextItem->isVisible());
    EXPECT_TRUE(lesson->nextItem->isEnabled());
    EXPECT_GT(opaquePixels(lesson->canvasTexture->surface()), 0);
}

TEST_F(LessonScreenTest, TheKnobChoosesTheBrushSizeWithinItsTrack) {
    LessonScreen* lesson = openReady(4);
    struct Case {
        float dragTo;
        float knobX;
        float scale;
    };
    // The order matters, since the knob keeps its place from case to case. A drag to 214 leaves it
    // at 228 instead of pulling it to 215, so a move off the track is ignored, not clamped. 316
    // gives 315 only because the case before it left the knob there.
    const Case cases[] = {{214, 228, 0.3f}, {215, 215, 0.3f}, {235, 235, 0.3f}, {250, 250, 0.9f},
                          {280, 280, 0.9f}, {310, 310, 1.5f}, {315, 315, 1.5f}, {316, 315, 1.5f}};
    for (const Case& c : cases) {
        // Read afresh for each case: the touch has to land on the knob where the previous drag
        // left it, or no size drag begins.
        const engine::Vec2 knob = lesson->sizeKnobSprite->position();
        down(knob);
        EXPECT_EQ(lesson->sizeDrag, 1) << c.dragTo;
        move({c.dragTo, knob.y});
        up({c.dragTo, knob.y});
        EXPECT_EQ(lesson->sizeDrag, 0);
        EXPECT_FLOAT_EQ(lesson->sizeKnobSprite->position().x, c.knobX) << c.dragTo;
        EXPECT_FLOAT_EQ(lesson->sizeKnobSprite->position().y, 117);
        EXPECT_FLOAT_EQ(lesson->brushSprite->scaleX(), c.scale) << c.dragTo;
        EXPECT_FLOAT_EQ(lesson->brushSprite->scaleY(), c.scale) << c.dragTo;
    }
    // A knob drag draws nothing and offers no Next, but the settings button comes back.
    EXPECT_FALSE(lesson->nextItem->isVisible());
    EXPECT_TRUE(lesson->settingItem->isVisible());
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
}

TEST_F(LessonScreenTest, ToolAndColourTapsSetTextureBlendAndModeButNeverTheSize) {
    LessonScreen* lesson = openReady(4);
    // Moves the size away from its starting 0.3 to 1.5 first. A tool or colour that reset the
    // scale would go unnoticed if the size were still the initial one.
    const engine::Vec2 knob = lesson->sizeKnobSprite->position();
    down(knob);
    move({310, knob.y});
    up({310, knob.y});
    struct Case {
        const char* what;
        int tag;  // 101-104 tools, 105+ swatches
        const char* texture;
        bool erases;
        int eraserMode;
        int pulsingTool;  // index of the tool that pulses afterwards
    };
    // Each row builds on the state left by the row before. The eraser keeps the tip that was in
    // use, blurbrush.png after the brush and White_Dot.png after the pencil. A colour after the
    // eraser brings back painting, yet the pulse stays on the eraser, index 3.
    const Case cases[] = {
        {"brush", 102, "blurbrush.png", false, 0, 1},
        {"eraser after brush", 104, "blurbrush.png", true, 2, 3},
        {"pencil", 101, "White_Dot.png", false, 0, 0},
        {"eraser after pencil", 104, "White_Dot.png", true, 2, 3},
        {"colour after eraser", 113, "White_Dot.png", false, 0, 3},
        {"highlighter", 103, "White_Dot.png", false, 0, 2},
        {"highlighter again", 103, "White_Dot.png", false, 0, 2},
        {"last colour", 120, "White_Dot.png", false, 0, 2},
    };
    for (const Case& c : cases) {
        // Tools and swatches both number from 101, so this table treats 101 to 104 as tools and
        // can name only swatches from 105 on. Tag 113 is swatch item 12.
        if (c.tag <= 104) {
            lesson->toolItems[static_cast<std::size_t>(c.tag - 101)]->activate();
        } else {
            pickColour(lesson, c.tag);
            EXPECT_EQ(lesson->brushSprite->color(), *paletteColourForTag(c.tag)) << c.what;
        }
        EXPECT_TRUE(usesTexture(lesson->brushSprite, c.texture)) << c.what;
        EXPECT_EQ(lesson->brushSprite->blendFunc(), c.erases ? kEraseBlend : kPaintBlend) << c.what;
        EXPECT_EQ(lesson->eraserMode, c.eraserMode) << c.what;
        EXPECT_FLOAT_EQ(lesson->brushSprite->scaleX(), 1.5f) << c.what;
        // Looks at every tool, so a pulse left running on the previous one is caught. Tapping the
        // highlighter twice must leave one action on it, not two.
        for (int tool = 0; tool < LessonScreen::kToolCount; ++tool) {
            EXPECT_EQ(lesson->toolItems[static_cast<std::size_t>(tool)]->runningActionCount(),
                      tool == c.pulsingTool ? 1u : 0u)
                << c.what << " tool " << tool;
        }
    }
    EXPECT_EQ(effectCount("paint brus tap.mp3"), 1);
    EXPECT_EQ(effectCount("eraser tap.mp3"), 2);
    EXPECT_EQ(effectCount("sketch pen tap.mp3"), 2);
    EXPECT_EQ(effectCount("colour tap.mp3"), 2);
}

TEST_F(LessonScreenTest, StrokesInTheColourStripRegionAreIgnored) {
    struct Case {
        engine::Vec2 to;
        bool draws;
    };
    // The first five points show that the region includes its edges, x 0 to 85 and y 140 to 620.
    // The last three lie half a unit outside and must draw.
    const Case cases[] = {
        {{0, 140}, false},  {{85, 140}, false},   {{85, 620}, false},   {{0, 620}, false},
        {{42, 380}, false}, {{85.5f, 380}, true}, {{42, 139.5f}, true}, {{42, 620.5f}, true},
    };
    for (const Case& c : cases) {
        LessonScreen* lesson = openReady(4);
        // The finger starts outside the strip, so the outcome depends on where the move ends and
        // not on where the touch began.
        down({200, 380});
        move(c.to);
        EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()) > 0, c.draws) << c.to.x << "," << c.to.y;
        // Checked before the lift, because ending a stroke sets promptPlaying back to 0.
        EXPECT_EQ(lesson->promptPlaying, c.draws ? 1 : 0);
        up(c.to);
    }
}

TEST_F(LessonScreenTest, ATouchThatBeganOnASwatchDrawsNothingButItsLiftOffersNext) {
    LessonScreen* lesson = openReady(4);
    down(kFirstSwatch);
    EXPECT_EQ(lessonStrokeMode, 1);
    EXPECT_EQ(effectCount("colour tap.mp3"), 1);
    // Two moves, both over open canvas: the second segment has neither end on the swatch, so only
    // the mode set at the touch's start can keep it from drawing.
    move({300, 400});
    move({400, 400});
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
    up({400, 400});
    EXPECT_EQ(lessonStrokeMode, 2);
    EXPECT_TRUE(lesson->nextItem->isVisible());
}

TEST_F(LessonScreenTest, ATapDrawsNothingYetOffersNextAndStartsTheIdlePrompt) {
    LessonScreen* lesson = openReady(4);
    // Down and up with no move between them. Ink comes from moves, so the canvas stays empty, but
    // the lift still counts as the end of a stroke.
    tap({500, 400});
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_TRUE(lesson->nextItem->isVisible());
    EXPECT_TRUE(lesson->isScheduled(&LessonScreen::idlePrompt));
    EXPECT_FALSE(lesson->isScheduled(&LessonScreen::praisePrompt));
}

TEST_F(LessonScreenTest, AStillMoveStampsNothing) {
    LessonScreen* lesson = openReady(4);
    down({500, 400});
    move({500, 400});
    move({500, 400});
    EXPECT_EQ(opaquePixels(lesson->canvasTexture->surface()), 0);
    // A segment of no length has no direction, and dividing by its length would give NaN. The
    // brush position would carry that into later stamps, so it is checked as well as the canvas.
    const engine::Vec2 brush = lesson->brushSprite->position();
    EXPECT_TRUE(std::isfinite(brush.x) && std::isfinite(brush.y));
    up({500, 400});
}

TEST_F(LessonScreenTest, ACancelledTouchEndsLikeALift) {
    LessonScreen* lesson = openReady(4);
    down({500, 400});
    move({520, 400});
    // Makes sure the stroke has really moved the brush and scheduled the praise; otherwise the
    // checks after the cancel could pass without anything having been undone.
    EXPECT_NE(lesson->brushSprite->position(), kParkedBrush);
    EXPECT_TRUE(lesson->isScheduled(&LessonScreen::praisePrompt));
    cancel({520, 400});
    EXPECT_EQ(lesson->brushSprite->position(), kParkedBrush);
    EXPECT_EQ(lesson->fingerParticle->position(), kParkedSparkle);
    EXPECT_EQ(lesson->promptPlaying, 0);
    EXPECT_FALSE(lesson->isScheduled(&LessonScreen::praisePrompt));

    const engine::Vec2 knob = lesson->sizeKnobSprite->position();
    down(knob);
    move({300, knob.y});
    cancel({300, knob.y});
    EXPECT_EQ(lesson->sizeDrag, 0);
    // No finger holds the knob after the cancel, so this move must not shift it: it stays at 300
    // instead of going to 305.
    move({305, knob.y});
    EXPECT_FLOAT_EQ(lesson->sizeKnobSprite->position().x, 300);
}

TEST_F(LessonScreenTest, PaintedStrokesKeepTheSwatchColourAndErasedOnesTurnTransparent) {
    LessonScreen* lesson = openReady(4);
    pickColour(lesson, 107);
    const engine::Color3B ink = kPaletteColours[6];
    // 200 units in 100 moves, 2 units each. The points read back lie at least 20 units inside the
    // ends, away from the soft rim. At alpha 255 a premultiplied channel equals the plain colour,
    // so it can be compared with the swatch directly, allowing 2 for rounding.
    drag({300, 500}, {500, 500}, 100);
    for (float x : {320.0f, 400.0f, 480.0f}) {
        const Pixel painted = canvasPixelUnder(lesson, {x, 500});
        EXPECT_EQ(painted.a, 255) << x;
        EXPECT_NEAR(painted.r, ink.r, 2) << x;
        EXPECT_NEAR(painted.g, ink.g, 2) << x;
        EXPECT_NEAR(painted.b, ink.b, 2) << x;
    }
    lesson->toolItems[3]->activate();
    drag({400, 500}, {520, 500}, 60);
    for (float x : {420.0f, 460.0f, 500.0f}) EXPECT_EQ(canvasPixelUnder(lesson, {x, 500}).a, 0) << x;
    // 60 units left of where the eraser started, so this ink has to survive.
    EXPECT_EQ(canvasPixelUnder(lesson, {340, 500}).a, 255);
}

TEST_F(LessonScreenTest, TheEraserPutsBackOnlyWhatWasTracedAndAColourTapStopsIt) {
    LessonScreen* lesson = openReady(4);
    const engine::Vec2 first = lesson->checkpoints->get(0);
    // Erasing an untouched picture changes nothing.
    lesson->toolItems[3]->activate();
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_EQ(lesson->checkpoints->count(), 50u);

    lesson->toolItems[0]->activate();
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    const int traced = lessonScore;
    ASSERT_GE(traced, 1);
    const std::size_t left = lesson->checkpoints->count();
    // Score and remaining checkpoints always add up to the full 50 here: each traced point leaves
    // the list and adds one to the score.
    EXPECT_EQ(left, 50u - static_cast<std::size_t>(traced));

    lesson->toolItems[3]->activate();
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_EQ(lesson->checkpoints->count(), 50u);
    // A second pass over the same spot finds nothing left to put back. The count must not grow
    // past 50 with duplicates, nor the score fall below 0.
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(lessonScore, 0);
    EXPECT_EQ(lesson->checkpoints->count(), 50u);

    // A colour after the eraser traces again.
    pickColour(lesson, 103);
    EXPECT_EQ(lesson->eraserMode, 0);
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    // The same path over a restored list must find the same points again, which shows that erasing
    // put back exactly what had been taken.
    EXPECT_EQ(lessonScore, traced);
}

class WholePicture : public LessonScreenTest, public ::testing::WithParamInterface<int> {};

// Follows the full list in one touch without lifting, so the gaps between separate lines are
// crossed too. It relies on every checkpoint being reachable by a finger that passes right over
// it.
TEST_P(WholePicture, ADragAlongEveryLineRemovesEveryCheckpoint) {
    LessonScreen* lesson = openReady(GetParam());
    const std::vector<engine::Vec2> list = lesson->allCheckpoints->points();
    // front() on an empty list is undefined, so the test stops here if the picture has no path.
    ASSERT_FALSE(list.empty());
    down(list.front());
    engine::Vec2 at = list.front();
    for (const engine::Vec2& next : list) {
        const float d = at.distance(next);
        // Keeps each move to 5 units at most: a distance of 12 gives ceil(2.4) = 3 moves of 4
        // units. The first pass measures from the front point to itself, and the minimum of 1
        // keeps the division below from being by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(d / 5)));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move({at.x + (next.x - at.x) * t, at.y + (next.y - at.y) * t});
        }
        at = next;
    }
    // One unit further, so that a segment also starts at the last checkpoint before the finger
    // lifts.
    move({at.x + 1, at.y});
    up({at.x + 1, at.y});
    EXPECT_EQ(lesson->checkpoints->count(), 0u);
    // Equal to the list size only if no checkpoint is counted twice, even where lines cross or the
    // finger returns to a place.
    EXPECT_EQ(lessonScore, static_cast<int>(list.size()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, WholePicture, ::testing::Values(4, 6, 24));

}  // namespace
}  // namespace lesson_test
