// Every line the guide shows counts: a child who traces any of it removes
// checkpoints. Measured on the guides' pixels placed as the lesson places
// them: no inked pixel lies farther than 25 units from a checkpoint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "tables/picture_canvas.h"
#include "tables/lesson_step_images.h"
#include "tables/picture_lines.h"

namespace {

constexpr double kFarthest = 25.0;

class GuideCoverage : public testing::TestWithParam<int> {};

TEST_P(GuideCoverage, NoGuideInkFarFromACheckpoint) {
    const LessonStepRow* row = lessonStepRow(GetParam());
    ASSERT_NE(row, nullptr);
    PictureCanvas screen;
    for (int s = 1; s <= row->steps; ++s) {
        ASSERT_TRUE(placeGuide(screen, *row, s)) << pictureStepImage(row->bigFormat, s);
    }
    const auto checkpoints = lessonPathList(GetParam());
    const auto ink = screen.inkPixels(128);
    ASSERT_FALSE(ink.empty());
    int far = 0;
    PictureCanvas::Spot worst{0, 0};
    double worstDistance = 0;
    for (const PictureCanvas::Spot& spot : ink) {
        double nearest = 1e9;
        for (const LessonPathPoint& p : checkpoints) nearest = std::min(nearest, std::hypot(p.x - spot.x, p.y - spot.y));
        if (nearest > kFarthest) ++far;
        if (nearest > worstDistance) {
            worstDistance = nearest;
            worst = spot;
        }
    }
    EXPECT_EQ(far, 0) << "picture " << GetParam() << ": " << 100.0 * far / static_cast<double>(ink.size())
                      << " % of the guide ink uncounted, the farthest at (" << worst.x << ", " << worst.y << "), "
                      << worstDistance << " from a checkpoint";
}

INSTANTIATE_TEST_SUITE_P(AllThirty, GuideCoverage, testing::Range(1, 31));

}  // namespace
