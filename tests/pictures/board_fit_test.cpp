// The small step images sit on the board at the top right: every inked
// pixel of every step, placed where the lesson places it, lies on the
// board's light face, never on its rim or past it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/tables/LessonStepTable.h"
#include "pictures/picture_canvas.h"
#include "pictures/picture_lines.h"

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

class BoardFit : public testing::TestWithParam<int> {};

TEST_P(BoardFit, EverySmallStepImageLiesOnTheBoard) {
    ASSERT_TRUE(board().isLightAndOpaque(kBoardX, kBoardY));
    const LessonStepRow* row = lessonStepRow(GetParam());
    ASSERT_NE(row, nullptr);
    for (int s = 1; s <= row->steps; ++s) {
        PictureCanvas step;
        const LessonStepPosition at = row->smallPositions[s - 1];
        ASSERT_TRUE(step.place(pictureStepImage(row->smallFormat, s), at.x, at.y, 1, 1)) << pictureStepImage(row->smallFormat, s);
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

INSTANTIATE_TEST_SUITE_P(AllThirty, BoardFit, testing::Range(1, 31));

}  // namespace
