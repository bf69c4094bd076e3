// The rim of a slanting stroke read back from the lesson's canvas, for every
// tool and size band: no staircase along it, and a soft rise across it.
#include <gtest/gtest.h>

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// The stroke rises 0.27 units per unit: rounded stamps would step once every
// few columns, which is what a staircase is.
constexpr float kSlope = 0.27f;
constexpr engine::Vec2 kStrokeStart{150.3f, 250.6f};
constexpr float kStrokeLength = 700;
constexpr engine::Vec2 kLessonOffset{-35, -25};

struct ToolCase {
    const char* name;
    int toolIndex;  // in LessonScreen::toolItems
    bool erases;
};

// How much a canvas pixel holds of the stroke: ink laid, or ink taken away.
int strokeCover(const std::uint32_t pixel, bool erases) {
    const int alpha = static_cast<int>(pixel >> 24);
    return erases ? 255 - alpha : alpha;
}

// The upper rim of one canvas column: where the cover first crosses half,
// in pixel rows (interpolated between pixel centres), and the steepest rise
// between neighbouring pixels on the way.
struct ColumnRim {
    double row = 0;
    int steepestRise = 0;
};

std::optional<ColumnRim> rimOfColumn(cairo_surface_t* surface, int x, int fromRow, int toRow, bool erases) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto cover = [&](int row) {
        return strokeCover(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride)[x],
                           erases);
    };
    ColumnRim rim;
    int above = cover(fromRow);
    for (int row = fromRow + 1; row < toRow; ++row) {
        const int here = cover(row);
        rim.steepestRise = std::max(rim.steepestRise, here - above);
        if (here >= 128) {
            rim.row = row - 1 + static_cast<double>(128 - above) / (here - above) + 0.5;
            return rim;
        }
        above = here;
    }
    return std::nullopt;
}

class StrokeEdge : public LessonStage, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(StrokeEdge, TheRimOfASlantingStrokeIsStraightAndSoftAtEverySize) {
    const ToolCase tool = GetParam();
    for (const float band : {0.3f, 0.6f, 0.9f, 1.2f, 1.5f}) {
        LessonScreen* lesson = openLesson(4);
        ASSERT_NE(lesson, nullptr);
        engine::RenderTexture* canvas = lesson->canvasTexture;
        if (tool.erases) canvas->clear({1, 1, 1, 1});
        // The pencil or the brush first, then the eraser after it when it erases.
        lesson->toolItems[static_cast<std::size_t>(tool.toolIndex)]->activate();
        if (tool.erases) lesson->toolItems[3]->activate();
        lesson->brushSprite->setScale(band);

        // A finger's moves of uneven length along the slanting line.
        engine::Vec2 previous = kStrokeStart;
        for (float along = 0; along < kStrokeLength;) {
            along = std::min(kStrokeLength, along + 3.1f + std::fmod(along * 0.37f, 5.3f));
            const engine::Vec2 current{kStrokeStart.x + along, kStrokeStart.y + kSlope * along};
            stampStroke(canvas, lesson->brushSprite, current, previous, kLessonOffset);
            previous = current;
        }

        // Columns well inside the ends, the rim looked for from above the stroke.
        cairo_surface_t* surface = canvas->surface();
        const int height = canvas->pixelsHigh();
        const float radius = 32 * band;
        std::vector<double> xs, rows;
        int steepest = 0;
        const int firstColumn = static_cast<int>(kStrokeStart.x + kLessonOffset.x + radius + 4);
        const int lastColumn = static_cast<int>(kStrokeStart.x + kLessonOffset.x + kStrokeLength - radius - 4);
        for (int x = firstColumn; x < lastColumn; ++x) {
            const double along = x + 0.5 - kStrokeStart.x - kLessonOffset.x;
            const double centreY = kStrokeStart.y + kLessonOffset.y + kSlope * along;
            const int centreRow = static_cast<int>(height - centreY);
            const std::optional<ColumnRim> rim =
                rimOfColumn(surface, x, std::max(0, static_cast<int>(centreRow - radius - 8)), centreRow, tool.erases);
            ASSERT_TRUE(rim.has_value()) << tool.name << " band " << band << " column " << x;
            xs.push_back(x);
            rows.push_back(rim->row);
            steepest = std::max(steepest, rim->steepestRise);
        }
        ASSERT_GT(xs.size(), 100u);

        // The rim against the straight line that fits it best.
        const double n = static_cast<double>(xs.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            sx += xs[i];
            sy += rows[i];
            sxx += xs[i] * xs[i];
            sxy += xs[i] * rows[i];
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        double worst = 0;
        for (std::size_t i = 0; i < xs.size(); ++i)
            worst = std::max(worst, std::fabs(rows[i] - (intercept + slope * xs[i])));

        EXPECT_NEAR(slope, -kSlope, 0.01) << tool.name << " band " << band;
        // Whole-pixel stamps put the rim up to half a pixel off the line.
        EXPECT_LT(worst, 0.25) << tool.name << " band " << band << ": the rim steps along the stroke";
        // Across the rim the cover climbs over more than one pixel.
        EXPECT_LT(steepest, 220) << tool.name << " band " << band << ": a hard rim";
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, StrokeEdge,
                         ::testing::Values(ToolCase{"pencil", 0, false}, ToolCase{"brush", 1, false},
                                           ToolCase{"highlighter", 2, false},
                                           ToolCase{"eraser_after_pencil", 0, true},
                                           ToolCase{"eraser_after_brush", 1, true}),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lesson_test
