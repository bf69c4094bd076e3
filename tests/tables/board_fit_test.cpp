// The small step images sit on the board at the top right: every inked
// pixel of every step, placed where the lesson places it, lies on the
// board's light face, never on its rim or past it; and the steps of a
// picture line up there as their guides do on the sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/tables/lesson_step_table.h"
#include "tables/lesson_step_images.h"
#include "tables/picture_canvas.h"
#include "tables/picture_lines.h"

namespace {

// Where the board comes to rest on the lesson screen.
constexpr double kBoardX = 852;
constexpr double kBoardY = 641;

const PictureCanvas& board() {
    static const PictureCanvas* screen = [] {
        auto* canvas = new PictureCanvas;
        canvas->place(pictureAssetsDir() + "/drawing_main_objects_3.png", kBoardX, kBoardY, 1, 1);
        return canvas;
    }();
    return *screen;
}

PictureCanvas::Spot middleOf(const std::vector<PictureCanvas::Spot>& spots) {
    PictureCanvas::Spot sum{0, 0};
    for (const PictureCanvas::Spot& s : spots) sum = {sum.x + s.x, sum.y + s.y};
    return {sum.x / static_cast<double>(spots.size()), sum.y / static_cast<double>(spots.size())};
}

class BoardFit : public testing::TestWithParam<int> {};

TEST_P(BoardFit, EverySmallStepImageLiesOnTheBoard) {
    ASSERT_TRUE(board().isLightAndOpaque(kBoardX, kBoardY));
    const LessonStepRow* row = lessonStepRow(GetParam());
    ASSERT_NE(row, nullptr);
    for (int s = 1; s <= row->steps; ++s) {
        PictureCanvas step;
        ASSERT_TRUE(placeSmallStep(step, *row, s)) << pictureStepImage(row->smallFormat, s);
        int off = 0;
        PictureCanvas::Spot first{0, 0};
        for (const PictureCanvas::Spot& spot : step.inkPixels(32)) {
            if (board().isLightAndOpaque(spot.x, spot.y)) continue;
            if (off++ == 0) first = spot;
        }
        EXPECT_EQ(off, 0) << "picture " << GetParam() << " step " << s << ": " << off
                          << " pixels off the board, the first at (" << first.x << ", " << first.y << ")";
    }
}

TEST_P(BoardFit, SmallStepsLineUpAsTheirGuidesDo) {
    // The middle of each step's outline on the board must be one scaling and
    // shift of the middle of its guide on the sheet, the same for all steps.
    const LessonStepRow* row = lessonStepRow(GetParam());
    ASSERT_NE(row, nullptr);
    std::vector<PictureCanvas::Spot> guides, smalls;
    for (int s = 1; s <= row->steps; ++s) {
        PictureCanvas guide, step;
        ASSERT_TRUE(placeGuide(guide, *row, s));
        ASSERT_TRUE(placeSmallStep(step, *row, s));
        const auto outline = step.pixelsOfColour(41, 36, 61, 12);
        ASSERT_FALSE(outline.empty()) << "step " << s;
        guides.push_back(middleOf(guide.inkPixels(128)));
        smalls.push_back(middleOf(outline));
    }
    // Least squares for small = a * guide + b.
    const PictureCanvas::Spot g = middleOf(guides), m = middleOf(smalls);
    double num = 0, den = 0;
    for (size_t i = 0; i < guides.size(); ++i) {
        num += (guides[i].x - g.x) * (smalls[i].x - m.x) + (guides[i].y - g.y) * (smalls[i].y - m.y);
        den += (guides[i].x - g.x) * (guides[i].x - g.x) + (guides[i].y - g.y) * (guides[i].y - g.y);
    }
    const double a = den > 0 ? num / den : 0;
    for (size_t i = 0; i < guides.size(); ++i) {
        const double x = m.x + a * (guides[i].x - g.x), y = m.y + a * (guides[i].y - g.y);
        EXPECT_LE(std::hypot(smalls[i].x - x, smalls[i].y - y), 3.0) << "picture " << GetParam() << " step " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(AllThirty, BoardFit, testing::Range(1, 31));

}  // namespace
