// Every checkpoint must lie on a line the child can see: measured on the
// rendered pixels of the guides placed as the lesson places them, and of the
// race picture placed as the race places it for player 1.
#include <gtest/gtest.h>

#include <string>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "game/tables/race_path_table.h"
#include "tables/picture_canvas.h"
#include "tables/lesson_step_images.h"
#include "tables/picture_lines.h"

namespace {

constexpr double kMostOffLine = 3.0;

class PictureOnScreen : public testing::TestWithParam<int> {};

TEST_P(PictureOnScreen, LessonCheckpointsLieOnTheGuideLines) {
    const LessonStepRow* row = lessonStepRow(GetParam());
    ASSERT_NE(row, nullptr);
    PictureCanvas screen;
    for (int s = 1; s <= row->steps; ++s) {
        ASSERT_TRUE(placeGuide(screen, *row, s)) << pictureStepImage(row->bigFormat, s);
    }
    for (const LessonPathPoint& p : lessonPathList(GetParam())) {
        EXPECT_LE(screen.distanceToInk(p.x, p.y, kMostOffLine), kMostOffLine)
            << "picture " << p.k << " checkpoint " << p.position << " (" << p.x << ", " << p.y << ")";
    }
}

TEST_P(PictureOnScreen, RaceCheckpointsLieOnPlayerOnesPicture) {
    const int k = GetParam();
    PictureCanvas screen;
    const std::string picture = pictureAssetsDir() + "/VS_main_" + std::to_string(k) + ".png";
    // Player 1's copy: turned 90 degrees, 0.8 along its own x, at (256, 384).
    ASSERT_TRUE(screen.place(picture, 256, 384, 0.8, 1.0, 90)) << picture;
    int i = 0;
    for (const RacePathPoint& p : racePathList(k)) {
        ++i;
        EXPECT_LE(screen.distanceToInk(p.x, p.y, kMostOffLine), kMostOffLine)
            << "race picture " << k << " checkpoint " << i << " (" << p.x << ", " << p.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllThirty, PictureOnScreen, testing::Range(1, 31));

TEST(PictureOnScreenCheck, TheMiddleOfThePearIsFarFromItsOutline) {
    const LessonStepRow* pear = lessonStepRow(1);
    PictureCanvas screen;
    ASSERT_TRUE(screen.place(pictureStepImage(pear->bigFormat, 1), 509, 377, 1.0, 1.0));
    EXPECT_GT(screen.distanceToInk(509, 377, kMostOffLine), kMostOffLine);
    EXPECT_LE(screen.distanceToInk(407.1, 392.92, kMostOffLine), 1.0);
}

}  // namespace
