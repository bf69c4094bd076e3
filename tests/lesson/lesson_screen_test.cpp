// The lesson screen as a child meets it: construction, timeline, the knob,
// tools and colours, the colour strip, strokes on the canvas, tracing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/GameGlobals.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/drawing_main.h"
#include "Classes/tables/LessonPathTable.h"
#include "engine/base/point_array.h"
#include "engine/render/texture.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "lesson/lesson_stage.h"

namespace lesson_test {
namespace {

// Drives an opened lesson with touches, the back key and the clock, then reads back its members,
// the globals, the sounds played, the scheduled prompts and the canvas pixels. Strokes count from
// 6.5 s on, so the drawing tests start through openReady, while the timing tests step across the
// limits themselves. A stroke stamps the canvas and also takes checkpoints out of mypointarray,
// with point counting them; the eraser undoes both and uses fullpointarray to know what may come
// back. The closing test follows whole pictures line by line until no checkpoint is left.
constexpr engine::Vec2 kParkedBrush = drawing_main::kParkedBrush;
constexpr engine::Vec2 kParkedSparkle = drawing_main::kParkedSparkle;
// The swatch of tag 101 once the strip has slid into place.
constexpr engine::Vec2 kFirstSwatch{35, 185};

bool usesTexture(const engine::Sprite* sprite, const std::string& name) {
    const engine::Texture* texture = sprite->texture();
    if (!texture) return false;
    const std::string& path = texture->path();
    // The length is compared first because the unsigned subtraction would wrap round for a path
    // shorter than the name.
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

class LessonScreen : public LessonStage {
protected:
    // A lesson past its 6.5 s start, ready for strokes.
    drawing_main* openReady(int picture) {
        drawing_main* lesson = openLesson(picture);
        advance(6.6f);
        return lesson;
    }
    // A swatch tap as its menu gives it: fired, then strokes allowed again at the lift.
    static void pickColour(drawing_main* lesson, int tag) {
        lesson->swatch_items[static_cast<std::size_t>(tag - 101)]->activate();
        // activate fires the item without a touch, so no lift follows to set this back to 2. Left
        // at 1, it would make the lesson ignore the next stroke.
        drawing_main_scroll = 2;
    }
    // A canvas pixel under a window point: stamps land 35 left and 25 down.
    static Pixel canvasPixelUnder(drawing_main* lesson, engine::Vec2 window) {
        // The canvas is 720 high and centred at y 385, so it spans 25 to 745 in the window. Window
        // y grows upwards and pixel rows grow downwards, hence 745 - y: the window point (400,
        // 500) is pixel (365, 245).
        return pixelAt(lesson->canvas_texture->surface(), static_cast<int>(window.x - 35),
                       static_cast<int>(745 - window.y));
    }
};

TEST_F(LessonScreen, IsBuiltIdleWithTheWholeListAndThePencil) {
    drawing_main* lesson = openLesson(4);
    ASSERT_NE(lesson, nullptr);
    // point and the two touch flags are globals, not members, so a value from an earlier lesson
    // would carry over if a new one did not start from known values.
    EXPECT_EQ(point, 0);
    EXPECT_EQ(drawing_main_scroll, 2);
    EXPECT_EQ(scrollview_touch, 2);
    EXPECT_EQ(lesson->big_step, 1);
    EXPECT_EQ(lesson->small_step, 1);
    EXPECT_EQ(lesson->settings_state, 1);
    ASSERT_EQ(lesson->mypointarray->count(), 50u);
    // The lists start out equal but must be separate objects: tracing shrinks mypointarray, and
    // the eraser needs the full one unchanged.
    EXPECT_EQ(lesson->fullpointarray->points(), lesson->mypointarray->points());
    const auto apple = lessonPathList(4);
    EXPECT_EQ(lesson->mypointarray->get(0),
              (engine::Vec2{static_cast<float>(apple.front().x), static_cast<float>(apple.front().y)}));
    EXPECT_EQ(lesson->mypointarray->get(49),
              (engine::Vec2{static_cast<float>(apple.back().x), static_cast<float>(apple.back().y)}));

    EXPECT_EQ(lesson->canvas_texture->pixelsWide(), 958);
    EXPECT_EQ(lesson->canvas_texture->pixelsHigh(), 720);
    EXPECT_EQ(lesson->canvas_texture->position(), (engine::Vec2{512, 385}));
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
    EXPECT_TRUE(usesTexture(lesson->brush_sprite, "White_Dot.png"));
    EXPECT_FLOAT_EQ(lesson->brush_sprite->scaleX(), 0.3f);
    EXPECT_EQ(lesson->brush_sprite->color(), PaletteColours[0]);
    EXPECT_EQ(lesson->brush_sprite->blendFunc(), kPaintBlend);
    EXPECT_EQ(lesson->finger_particle->position(), kParkedSparkle);
    EXPECT_FALSE(lesson->next_item->isVisible());
    EXPECT_FALSE(lesson->next_item->isEnabled());
    EXPECT_EQ(lesson->eraser_mode, 0);
    // The pencil pulses as the selected tool; the others rest.
    EXPECT_EQ(lesson->tool_items[0]->runningActionCount(), 1u);
    EXPECT_EQ(lesson->tool_items[3]->runningActionCount(), 0u);
    EXPECT_EQ(effectCount("look at the picture given and start drawing.mp3"), 1);
}

TEST_F(LessonScreen, PicturesOutsideTheLessonsGiveEmptyLists) {
    for (int picture : {0, 31, -2}) {
        drawing_main* lesson = openLesson(picture);
        ASSERT_NE(lesson, nullptr) << picture;
        EXPECT_EQ(lesson->mypointarray->count(), 0u);
        EXPECT_EQ(lesson->fullpointarray->count(), 0u);
        EXPECT_EQ(lesson->small_step_images[0], nullptr);
    }
}

TEST_F(LessonScreen, TheBackKeyWaitsForOnePointFiveSeconds) {
    openLesson(4);
    advance(1.4f);
    // A press that comes too early is dropped, not kept for later: at 2.9 s the lesson is still
    // running, and it takes a second press to leave.
    back();
    advance(1.5f);
    EXPECT_EQ(runningScreen(), "drawing_main");
    back();
    advance(1.2f);
    EXPECT_EQ(runningScreen(), "level_screen");
}

TEST_F(LessonScreen, TouchesWaitForSixPointFiveSeconds) {
    drawing_main* lesson = openLesson(4);
    const engine::Vec2 first = lesson->mypointarray->get(0);
    advance(6.3f);
    // The drag starts 30 units left of the first checkpoint and ends 5 past it, so it would trace
    // that point if strokes counted. The same drag is repeated after the limit to show that time
    // alone makes the difference.
    drag({first.x - 30, first.y}, {first.x + 5, first.y}, 10);
    EXPECT_EQ(point, 0);
    EXPECT_FALSE(lesson->next_item->isVisible());
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
    advance(0.3f);
    drag({first.x - 30, first.y}, {first.x + 5, first.y}, 10);
    EXPECT_GE(point, 1);
    EXPECT_TRUE(lesson->next_item->isVisible());
    EXPECT_TRUE(lesson->next_item->isEnabled());
    EXPECT_GT(opaquePixels(lesson->canvas_texture->surface()), 0);
}

TEST_F(LessonScreen, TheKnobChoosesTheBrushSizeWithinItsTrack) {
    drawing_main* lesson = openReady(4);
    struct Case {
        float dragTo;
        float knobX;
        float scale;
    };
    // A drag outside the track does not pull the knob to the nearest end: 214 finishes at 228, not
    // at 215, and 316 finishes at 315, where the case before had left it. Both ends, 215 and 315,
    // belong to the track. The scale moves in three steps, with 235 still at 0.3, 250 to 280 at
    // 0.9, and 310 upwards at 1.5.
    const Case cases[] = {{214, 228, 0.3f}, {215, 215, 0.3f}, {235, 235, 0.3f}, {250, 250, 0.9f},
                          {280, 280, 0.9f}, {310, 310, 1.5f}, {315, 315, 1.5f}, {316, 315, 1.5f}};
    for (const Case& c : cases) {
        // Read afresh in each round, because the previous case has moved the knob and a touch
        // beside it would not start a drag.
        const engine::Vec2 knob = lesson->size_knob_sprite->position();
        down(knob);
        EXPECT_EQ(lesson->size_drag, 1) << c.dragTo;
        move({c.dragTo, knob.y});
        up({c.dragTo, knob.y});
        EXPECT_EQ(lesson->size_drag, 0);
        EXPECT_FLOAT_EQ(lesson->size_knob_sprite->position().x, c.knobX) << c.dragTo;
        EXPECT_FLOAT_EQ(lesson->size_knob_sprite->position().y, 117);
        EXPECT_FLOAT_EQ(lesson->brush_sprite->scaleX(), c.scale) << c.dragTo;
        EXPECT_FLOAT_EQ(lesson->brush_sprite->scaleY(), c.scale) << c.dragTo;
    }
    // A knob drag draws nothing and offers no Next, but the settings button comes back.
    EXPECT_FALSE(lesson->next_item->isVisible());
    EXPECT_TRUE(lesson->setting_item->isVisible());
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
}

TEST_F(LessonScreen, ToolAndColourTapsSetTextureBlendAndModeButNeverTheSize) {
    drawing_main* lesson = openReady(4);
    const engine::Vec2 knob = lesson->size_knob_sprite->position();
    // The largest size is chosen first, so a tap that put the brush back to its initial 0.3 would
    // show in the scale check below.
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
    // The cases share one lesson and their order matters, since each starts from the state the
    // last one left. The eraser keeps the texture of the tool before it and changes just the blend
    // and the mode. A colour after the eraser returns to painting with mode 0, yet the eraser
    // button at index 3 goes on pulsing until another tool is tapped.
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
        if (c.tag <= 104) {
            lesson->tool_items[static_cast<std::size_t>(c.tag - 101)]->activate();
        } else {
            pickColour(lesson, c.tag);
            EXPECT_EQ(lesson->brush_sprite->color(), *paletteColourForTag(c.tag)) << c.what;
        }
        EXPECT_TRUE(usesTexture(lesson->brush_sprite, c.texture)) << c.what;
        EXPECT_EQ(lesson->brush_sprite->blendFunc(), c.erases ? kEraseBlend : kPaintBlend) << c.what;
        EXPECT_EQ(lesson->eraser_mode, c.eraserMode) << c.what;
        EXPECT_FLOAT_EQ(lesson->brush_sprite->scaleX(), 1.5f) << c.what;
        for (int tool = 0; tool < drawing_main::kToolCount; ++tool) {
            EXPECT_EQ(lesson->tool_items[static_cast<std::size_t>(tool)]->runningActionCount(),
                      tool == c.pulsingTool ? 1u : 0u)
                << c.what << " tool " << tool;
        }
    }
    // The totals follow from the cases: one brush tap, two eraser taps, two highlighter taps and
    // two colours. A repeated tap on the same tool sounds again.
    EXPECT_EQ(effectCount("paint brus tap.mp3"), 1);
    EXPECT_EQ(effectCount("eraser tap.mp3"), 2);
    EXPECT_EQ(effectCount("sketch pen tap.mp3"), 2);
    EXPECT_EQ(effectCount("colour tap.mp3"), 2);
}

TEST_F(LessonScreen, StrokesInTheColourStripRegionAreIgnored) {
    struct Case {
        engine::Vec2 to;
        bool draws;
    };
    // The ignored area runs from x 0 to 85 and from y 140 to 620 with its edges included, so the
    // four corners draw nothing while half a unit beyond an edge does.
    const Case cases[] = {
        {{0, 140}, false},  {{85, 140}, false},   {{85, 620}, false},   {{0, 620}, false},
        {{42, 380}, false}, {{85.5f, 380}, true}, {{42, 139.5f}, true}, {{42, 620.5f}, true},
    };
    for (const Case& c : cases) {
        drawing_main* lesson = openReady(4);
        // The touch starts outside the strip, so it is the place moved to that decides. Each case
        // opens a new lesson, because one stamp left on the canvas would spoil the next pixel
        // count.
        down({200, 380});
        move(c.to);
        EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()) > 0, c.draws) << c.to.x << "," << c.to.y;
        EXPECT_EQ(lesson->vocal_running, c.draws ? 1 : 0);
        up(c.to);
    }
}

TEST_F(LessonScreen, ATouchThatBeganOnASwatchDrawsNothingButItsLiftOffersNext) {
    drawing_main* lesson = openReady(4);
    down(kFirstSwatch);
    // Touching a swatch sets the flag to 1, which blocks drawing for the rest of this touch even
    // far from the strip; the lift sets it back to 2.
    EXPECT_EQ(drawing_main_scroll, 1);
    EXPECT_EQ(effectCount("colour tap.mp3"), 1);
    move({300, 400});
    move({400, 400});
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
    up({400, 400});
    EXPECT_EQ(drawing_main_scroll, 2);
    EXPECT_TRUE(lesson->next_item->isVisible());
}

TEST_F(LessonScreen, ATapDrawsNothingYetOffersNextAndStartsTheIdlePrompt) {
    drawing_main* lesson = openReady(4);
    tap({500, 400});
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
    EXPECT_EQ(point, 0);
    EXPECT_TRUE(lesson->next_item->isVisible());
    // Without a move no stroke has begun, so the lift schedules the idle prompt and the drawing
    // prompt stays off.
    EXPECT_TRUE(lesson->isScheduled(&drawing_main::vocal_idel));
    EXPECT_FALSE(lesson->isScheduled(&drawing_main::vocal_main));
}

TEST_F(LessonScreen, AStillMoveStampsNothing) {
    drawing_main* lesson = openReady(4);
    down({500, 400});
    move({500, 400});
    move({500, 400});
    EXPECT_EQ(opaquePixels(lesson->canvas_texture->surface()), 0);
    const engine::Vec2 brush = lesson->brush_sprite->position();
    // A move of zero length has no direction, and dividing by that length would give NaN, which
    // would then stay in the brush position.
    EXPECT_TRUE(std::isfinite(brush.x) && std::isfinite(brush.y));
    up({500, 400});
}

TEST_F(LessonScreen, ACancelledTouchEndsLikeALift) {
    drawing_main* lesson = openReady(4);
    down({500, 400});
    move({520, 400});
    EXPECT_NE(lesson->brush_sprite->position(), kParkedBrush);
    EXPECT_TRUE(lesson->isScheduled(&drawing_main::vocal_main));
    cancel({520, 400});
    EXPECT_EQ(lesson->brush_sprite->position(), kParkedBrush);
    EXPECT_EQ(lesson->finger_particle->position(), kParkedSparkle);
    EXPECT_EQ(lesson->vocal_running, 0);
    EXPECT_FALSE(lesson->isScheduled(&drawing_main::vocal_main));

    const engine::Vec2 knob = lesson->size_knob_sprite->position();
    down(knob);
    move({300, knob.y});
    cancel({300, knob.y});
    EXPECT_EQ(lesson->size_drag, 0);
    // No touch went down before this move, so the knob must stay at 300; a drag flag left set by
    // the cancel would carry it to 305.
    move({305, knob.y});
    EXPECT_FLOAT_EQ(lesson->size_knob_sprite->position().x, 300);
}

TEST_F(LessonScreen, PaintedStrokesKeepTheSwatchColourAndErasedOnesTurnTransparent) {
    drawing_main* lesson = openReady(4);
    pickColour(lesson, 107);
    // Swatch tags start at 101, so tag 107 has palette index 6.
    const engine::Color3B ink = PaletteColours[6];
    drag({300, 500}, {500, 500}, 100);
    // The samples lie 20 units or more inside the ends of the stroke, away from the soft or
    // rounded rim of a stamp.
    for (float x : {320.0f, 400.0f, 480.0f}) {
        const Pixel painted = canvasPixelUnder(lesson, {x, 500});
        EXPECT_EQ(painted.a, 255) << x;
        EXPECT_NEAR(painted.r, ink.r, 2) << x;
        EXPECT_NEAR(painted.g, ink.g, 2) << x;
        EXPECT_NEAR(painted.b, ink.b, 2) << x;
    }
    lesson->tool_items[3]->activate();
    drag({400, 500}, {520, 500}, 60);
    for (float x : {420.0f, 460.0f, 500.0f}) EXPECT_EQ(canvasPixelUnder(lesson, {x, 500}).a, 0) << x;
    // The eraser began at x 400, so paint 60 units before it must remain.
    EXPECT_EQ(canvasPixelUnder(lesson, {340, 500}).a, 255);
}

TEST_F(LessonScreen, TheEraserPutsBackOnlyWhatWasTracedAndAColourTapStopsIt) {
    drawing_main* lesson = openReady(4);
    const engine::Vec2 first = lesson->mypointarray->get(0);
    // Erasing an untouched picture changes nothing.
    lesson->tool_items[3]->activate();
    // Six units of travel keep the brush within reach of the first checkpoint throughout, so the
    // eraser does find it but has nothing to put back.
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(lesson->mypointarray->count(), 50u);

    lesson->tool_items[0]->activate();
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    const int traced = point;
    // Neighbouring checkpoints may be within reach too, so the number is taken from the run and
    // not fixed at 1. If 2 are traced, 48 must be left.
    ASSERT_GE(traced, 1);
    const std::size_t left = lesson->mypointarray->count();
    EXPECT_EQ(left, 50u - static_cast<std::size_t>(traced));

    lesson->tool_items[3]->activate();
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(lesson->mypointarray->count(), 50u);
    // Erasing the same spot again must not add the points a second time, or the list would grow
    // past 50.
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(lesson->mypointarray->count(), 50u);

    // A colour after the eraser traces again.
    pickColour(lesson, 103);
    EXPECT_EQ(lesson->eraser_mode, 0);
    drag({first.x - 3, first.y}, {first.x + 3, first.y}, 3);
    EXPECT_EQ(point, traced);
}

class WholePicture : public LessonScreen, public ::testing::WithParamInterface<int> {};

TEST_P(WholePicture, ADragAlongEveryLineRemovesEveryCheckpoint) {
    drawing_main* lesson = openReady(GetParam());
    // The path is taken from the full list as a copy, since mypointarray shrinks while the drag
    // goes on.
    const std::vector<engine::Vec2> list = lesson->fullpointarray->points();
    ASSERT_FALSE(list.empty());
    down(list.front());
    engine::Vec2 at = list.front();
    for (const engine::Vec2& next : list) {
        const float d = at.distance(next);
        // Moves are at most 5 units long, so the drag cannot jump over a checkpoint: a distance of
        // 12 becomes 3 moves of 4. The first round goes from the first point to itself, and max
        // turns its 0 steps into 1, so the division below has no zero divisor.
        const int steps = std::max(1, static_cast<int>(std::ceil(d / 5)));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move({at.x + (next.x - at.x) * t, at.y + (next.y - at.y) * t});
        }
        at = next;
    }
    // Removing a checkpoint passes over its neighbour in the list until the next move, so the last
    // one may still be there on arrival. One more unit of movement gives it another turn while it
    // is well within reach.
    move({at.x + 1, at.y});
    up({at.x + 1, at.y});
    EXPECT_EQ(lesson->mypointarray->count(), 0u);
    EXPECT_EQ(point, static_cast<int>(list.size()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, WholePicture, ::testing::Values(4, 6, 24));

}  // namespace
}  // namespace lesson_test
