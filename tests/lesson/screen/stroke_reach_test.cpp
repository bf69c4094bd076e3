// Stamps that cannot reach the canvas are skipped: a canvas shows exactly what
// a larger one with the same lower-left corner shows over the same pixels,
// for strokes that leave it, pass just outside its edges or come from far
// away, with every tool at the smallest and the largest size.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <string>

#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

constexpr int kWidth = 958, kHeight = 720;
// The larger canvas goes this much further right and up.
constexpr int kMore = 300;

struct Move {
    engine::Vec2 current, previous;
};

// In canvas points, the lower-left corner at (0, 0).
const Move kMoves[] = {
    {{900.3f, 300}, {1100, 320.5f}},   // out through the right edge
    {{400, 680.6f}, {420.2f, 900}},    // out through the top edge
    {{963, 100}, {963.4f, 600}},       // along the right edge, just outside
    {{100, 726.7f}, {800.1f, 726}},    // along the top edge, just outside
    {{1000, 700.2f}, {940, 780}},      // past the upper right corner
    {{900, 400.3f}, {5000, 400}},      // back from far right
    {{700.5f, 600}, {1e6f, 1e6f}},     // back from far up and right
    {{1e6f, 650}, {-1e6f, 650.5f}},    // from far left to far right
};

struct ToolCase {
    const char* name;
    int toolIndex;  // in LessonScreen::toolItems
    bool erases;
};

class StrokeReach : public LessonStage, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(StrokeReach, ACanvasShowsWhatALargerOneShowsOverTheSamePixels) {
    const ToolCase tool = GetParam();
    for (const float band : {0.3f, 1.5f}) {
        LessonScreen* lesson = openLesson(4);
        ASSERT_NE(lesson, nullptr);
        lesson->toolItems[static_cast<std::size_t>(tool.toolIndex)]->activate();
        if (tool.erases) lesson->toolItems[3]->activate();
        lesson->brushSprite->setScale(band);
        engine::RenderTexture* canvas = engine::RenderTexture::create(kWidth, kHeight);
        engine::RenderTexture* larger = engine::RenderTexture::create(kWidth + kMore, kHeight + kMore);
        if (tool.erases) {
            canvas->clear({1, 1, 1, 1});
            larger->clear({1, 1, 1, 1});
        }
        for (const Move& move : kMoves) {
            stampStroke(canvas, lesson->brushSprite, move.current, move.previous, {});
            stampStroke(larger, lesson->brushSprite, move.current, move.previous, {});
        }

        // The canvas's rows are the larger one's from kMore down, row 0 at the top.
        cairo_surface_t* small = canvas->surface();
        cairo_surface_t* large = larger->surface();
        const unsigned char* smallPixels = cairo_image_surface_get_data(small);
        const unsigned char* largePixels = cairo_image_surface_get_data(large);
        const int smallStride = cairo_image_surface_get_stride(small);
        const int largeStride = cairo_image_surface_get_stride(large);
        int differingRows = 0;
        for (int row = 0; row < kHeight; ++row) {
            differingRows += std::memcmp(smallPixels + static_cast<std::ptrdiff_t>(row) * smallStride,
                                         largePixels + static_cast<std::ptrdiff_t>(row + kMore) * largeStride,
                                         static_cast<std::size_t>(kWidth) * 4) != 0;
        }
        EXPECT_EQ(differingRows, 0) << tool.name << " band " << band;
        // Stamps from just outside reached in: the edges took ink, or lost it.
        const Pixel unchanged = tool.erases ? Pixel{255, 255, 255, 255} : Pixel{};
        EXPECT_NE(pixelAt(small, kWidth - 1, kHeight - 300), unchanged) << tool.name << " band " << band;
        EXPECT_NE(pixelAt(small, 450, 0), unchanged) << tool.name << " band " << band;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, StrokeReach,
                         ::testing::Values(ToolCase{"pencil", 0, false}, ToolCase{"brush", 1, false},
                                           ToolCase{"eraser_after_brush", 1, true}),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lesson_test
