// The step images of every picture as the lesson screen builds them, their
// intro flash, and the step sequence that the Next button drives.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "engine/render/texture.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// Checks a lesson's step images against a table of the thirty pictures, then the order in which
// those images are played. A row gives a picture's file names, step count, large-image scale and
// places, and the first test opens each picture and compares its sprites slot by slot. Two timing
// tests advance the clock to watch the shared flash of the small images and the start of step one
// at five seconds. NextFollow reads the step count from the same table and presses Next through
// the remaining steps, checking the counters bigStep and smallStep on the way.
struct StepRow {
    int k;
    const char* small;
    const char* big;
    int steps;
    float bigScale;
    // Step s has its place at index s - 1. A row with fewer than nine steps leaves the other
    // entries as zero vectors, which are not compared because the test skips slots past the step
    // count.
    std::array<engine::Vec2, 9> smallAt;
    std::array<engine::Vec2, 9> bigAt;
};

// One row a picture, as the table of step images gives it.
// clang-format off
constexpr StepRow kRows[30] = {
    {1, "cut_pear_image_%d.png", "cut_big_pear_image_%d.png", 3, 1.0f, {{{851, 641}, {853, 732}, {819, 695}}}, {{{509, 377}, {516, 598}, {440, 517}}}},
    {2, "cut_elephant_image_%d.png", "cut_big_elephant_image_%d.png", 3, 1.0f, {{{851, 641}, {829, 672}, {893, 673}}}, {{{483, 405}, {426, 479}, {578, 476}}}},
    {3, "cut_flower_image_%d.png", "cut_big_flower_image_%d.png", 3, 1.0f, {{{854, 668}, {855, 669}, {856, 578}}}, {{{491, 472}, {490, 472}, {490, 248}}}},
    {4, "cut_apple_image_%d.png", "cut_big_apple_image_%d.png", 3, 0.8f, {{{855, 629}, {861, 717}, {898, 715}}}, {{{482, 385}, {511, 600}, {594, 599}}}},
    {5, "cut_candy_image_%d.png", "cut_big_candy_image_%d.png", 2, 0.8f, {{{852, 641}, {851, 642}}}, {{{512, 424}, {511, 428}}}},
    {6, "cut_snail_image_%d.png", "cut_big_snail_image_%d.png", 4, 0.8f, {{{852, 641}, {853, 575}, {749, 658}, {753, 654}}}, {{{490, 438}, {494, 308}, {291, 469}, {298, 467}}}},
    {7, "cut_cherry_image_%d.png", "cut_big_cherry_image_%d.png", 4, 0.8f, {{{810, 595}, {865, 618}, {833, 686}, {804, 697}}}, {{{394, 302}, {498, 348}, {446, 479}, {386, 486}}}},
    {8, "cut_dolphin_image_%d.png", "cut_big_dolphin_image_%d.png", 3, 0.8f, {{{860, 632}, {855, 634}, {893, 699}}}, {{{482, 355}, {472, 360}, {550, 484}}}},
    {9, "cut_tortoise_image_%d.png", "cut_big_tortoise_image_%d.png", 4, 0.8f, {{{818, 645}, {855, 634}, {940, 655}, {949, 684}}}, {{{410, 432}, {487, 400}, {645, 440}, {663, 513}}}},
    {10, "cut_owl_image_%d.png", "cut_big_owl_image_%d.png", 9, 0.8f, {{{856, 638}, {839, 548}, {872, 548}, {855, 648}, {856, 642}, {785, 644}, {791, 616}, {932, 643}, {924, 616}}}, {{{468, 403}, {429, 231}, {503, 229}, {467, 406}, {470, 398}, {319, 411}, {338, 357}, {607, 411}, {594, 355}}}},
    {11, "cut_mashroom_image_%d.png", "cut_big_mashroom_image_%d.png", 2, 0.8f, {{{857, 583}, {858, 674}}}, {{{522, 278}, {524, 455}}}},
    {12, "cut_bird_image_%d.png", "cut_big_bird_image_%d.png", 7, 0.8f, {{{856, 646}, {867, 560}, {828, 563}, {792, 682}, {839, 682}, {818, 661}, {864, 625}}}, {{{472, 388}, {492, 221}, {413, 226}, {334, 461}, {425, 464}, {383, 420}, {484, 345}}}},
    {13, "cut_snake_image_%d.png", "cut_big_snake_image_%d.png", 5, 0.8f, {{{754, 680}, {861, 607}, {758, 659}, {755, 685}, {741, 637}}}, {{{239, 499}, {449, 357}, {244, 468}, {236, 511}, {215, 414}}}},
    {14, "cut_train_image_%d.png", "cut_big_train_image_%d.png", 8, 0.9f, {{{848, 574}, {881, 574}, {809, 646}, {808, 640}, {846, 607}, {871, 609}, {901, 621}, {848, 662}}}, {{{497, 278}, {567, 278}, {417, 436}, {412, 422}, {500, 351}, {553, 351}, {613, 374}, {490, 465}}}},
    {15, "cut_kitty_image_%d.png", "cut_big_kitty_pot_image_%d.png", 5, 0.8f, {{{910, 706}, {860, 654}, {858, 656}, {858, 626}, {859, 610}}}, {{{455, 504}, {442, 408}, {452, 411}, {445, 362}, {440, 337}}}},
    {16, "cut_butterfly_image_%d.png", "cut_big_butterfly_image_%d.png", 4, 0.8f, {{{865, 644}, {864, 641}, {804, 635}, {926, 634}}}, {{{471, 395}, {469, 375}, {351, 376}, {589, 374}}}},
    {17, "cut_tomato_image_%d.png", "cut_big_tomato_image_%d.png", 2, 0.8f, {{{860, 642}, {862, 690}}}, {{{502, 364}, {503, 461}}}},
    {18, "cut_pencil_image_%d.png", "cut_big_pencil_image_%d.png", 3, 0.8f, {{{839, 637}, {861, 594}, {839, 640}}}, {{{481, 426}, {528, 338}, {484, 433}}}},
    {19, "cut_cat_image_%d.png", "cut_big_cat_image_%d.png", 6, 1.0f, {{{849, 647}, {816, 682}, {882, 682}, {848, 615}, {849, 641}, {855, 716}}}, {{{501, 405}, {420, 492}, {581, 490}, {499, 328}, {501, 400}, {515, 574}}}},
    {20, "cut_raft_image_%d.png", "cut_big_raft_image_%d.png", 2, 0.8f, {{{854, 598}, {858, 680}}}, {{{512, 296}, {535, 457}}}},
    {21, "cut_banana_image_%d.png", "cut_big_banana_image_%d.png", 3, 0.8f, {{{857, 650}, {851, 631}, {948, 603}}}, {{{530, 422}, {512, 400}, {707, 331}}}},
    {22, "cut_cake_image_%d.png", "cut_big_cake_image_%d.png", 3, 0.8f, {{{854, 591}, {851, 660}, {852, 590}}}, {{{503, 269}, {496, 414}, {497, 264}}}},
    {23, "cut_whale_image_%d.png", "cut_big_whale_image_%d.png", 2, 1.0f, {{{855, 634}, {785, 635}}}, {{{562, 379}, {371, 414}}}},
    {24, "cut_strawberry_image_%d.png", "cut_big_strawberry_image_%d.png", 3, 0.8f, {{{844, 640}, {818, 702}, {842, 635}}}, {{{457, 381}, {427, 490}, {460, 377}}}},
    {25, "cut_car_image_%d.png", "cut_big_car_image_%d.png", 7, 0.8f, {{{850, 647}, {910, 682}, {867, 685}, {810, 688}, {752, 624}, {869, 584}, {848, 637}}}, {{{504, 368}, {615, 443}, {527, 443}, {419, 445}, {310, 323}, {540, 249}, {513, 348}}}},
    {26, "cut_ball_image_%d.png", "cut_big_ball_image_%d.png", 4, 0.8f, {{{804, 662}, {809, 591}, {888, 610}, {852, 669}}}, {{{382, 469}, {389, 328}, {544, 368}, {475, 483}}}},
    {27, "cut_flower_pot_image_%d.png", "cut_big_flower_pot_image_%d.png", 3, 0.8f, {{{867, 552}, {865, 570}, {877, 659}}}, {{{478, 208}, {475, 243}, {494, 420}}}},
    {28, "cut_duck_image_%d.png", "cut_big_duck_image_%d.png", 5, 0.8f, {{{856, 652}, {799, 706}, {843, 567}, {854, 621}, {853, 622}}}, {{{469, 410}, {361, 521}, {445, 242}, {467, 354}, {465, 352}}}},
    {29, "cut_cap_image_%d.png", "cut_big_cap_image_%d.png", 3, 0.8f, {{{851, 602}, {825, 682}, {748, 607}}}, {{{494, 304}, {447, 461}, {274, 318}}}},
    {30, "cut_tree_image_%d.png", "cut_big_tree_image_%d.png", 2, 0.8f, {{{856, 590}, {860, 676}}}, {{{506, 280}, {507, 453}}}},
};
// clang-format on

std::string nameOf(const char* format, int step) {
    char name[96];
    // snprintf cuts a name that does not fit instead of overrunning the buffer; the longest
    // formats in the table have 31 characters, well below 96.
    std::snprintf(name, sizeof name, format, step);
    return name;
}

bool showsPicture(const engine::Sprite* sprite, const std::string& name) {
    // A sprite without a texture gives an empty path, so the answer is false and no null pointer
    // is followed.
    const std::string path = sprite->texture() ? sprite->texture()->path() : "";
    // The size test has to come first: sizes are unsigned, so subtracting from a shorter path
    // would wrap round and compare would throw. Matching the full tail also tells the two sizes
    // apart, as a path ending in cut_big_pear_image_1.png does not end in cut_pear_image_1.png.
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

using StepImages = LessonStage;

TEST_F(StepImages, EveryPictureGetsItsStepsNamesScalesAndPlaces) {
    for (const StepRow& row : kRows) {
        LessonScreen* lesson = openLesson(row.k);
        ASSERT_NE(lesson, nullptr) << row.k;
        // The loop covers the full number of slots, not just row.steps, so a surplus image is
        // noticed: candy has two steps, and from slot 3 on both pointers must be null.
        for (int s = 1; s <= LessonScreen::kStepSlots; ++s) {
            const std::size_t slot = static_cast<std::size_t>(s - 1);
            engine::Sprite* small = lesson->smallStepImages[slot];
            engine::Sprite* big = lesson->bigStepImages[slot];
            if (s > row.steps) {
                EXPECT_EQ(small, nullptr) << row.k << " step " << s;
                EXPECT_EQ(big, nullptr) << row.k << " step " << s;
                continue;
            }
            // ASSERT leaves the test on a null sprite, since the checks below dereference it.
            ASSERT_NE(small, nullptr) << row.k << " step " << s;
            ASSERT_NE(big, nullptr) << row.k << " step " << s;
            EXPECT_TRUE(showsPicture(small, nameOf(row.small, s))) << row.k << " step " << s;
            EXPECT_TRUE(showsPicture(big, nameOf(row.big, s))) << row.k << " step " << s;
            EXPECT_EQ(small->position(), row.smallAt[slot]) << row.k << " step " << s;
            EXPECT_EQ(big->position(), row.bigAt[slot]) << row.k << " step " << s;
            EXPECT_FLOAT_EQ(small->scaleX(), 1) << row.k;
            EXPECT_FLOAT_EQ(big->scaleX(), row.bigScale) << row.k;
            EXPECT_FLOAT_EQ(big->scaleY(), row.bigScale) << row.k;
            EXPECT_EQ(small->zOrder(), 10);
            EXPECT_EQ(big->zOrder(), 0);
            EXPECT_EQ(small->opacity(), 0);
            EXPECT_EQ(big->opacity(), 0);
        }
    }
}

TEST_F(StepImages, TheSmallImagesFlashOnceTogetherAndTheGuidesWait) {
    LessonScreen* lesson = openLesson(10);
    struct Moment {
        float at;
        int opacity;
        int tolerance;
    };
    // The half values at 1.5 s and 3.5 s fit one-second fades from 1 s to 2 s and from 3 s to 4 s.
    // A tolerance of 8 allows about 0.03 s of such a fade for frame rounding, while the resting
    // values must be exact.
    const Moment moments[] = {{0.5f, 0, 0}, {1.5f, 128, 8}, {2.5f, 255, 0}, {3.5f, 128, 8}, {4.5f, 0, 0}};
    float now = 0;
    for (const Moment& m : moments) {
        // advance takes a span, not a moment, so the time already passed is subtracted: from 1.5 s
        // to 2.5 s it is given 1.
        advance(m.at - now);
        now = m.at;
        for (int s = 1; s <= 9; ++s) {
            EXPECT_NEAR(lesson->smallStepImages[static_cast<std::size_t>(s - 1)]->opacity(), m.opacity, m.tolerance)
                << "step " << s << " at " << m.at;
            EXPECT_EQ(lesson->bigStepImages[static_cast<std::size_t>(s - 1)]->opacity(), 0) << m.at;
        }
    }
}

TEST_F(StepImages, TheFirstStepStartsOnceAtFiveSeconds) {
    LessonScreen* lesson = openLesson(10);
    advance(4.9f);
    EXPECT_EQ(lesson->bigStep, 1);
    advance(0.2f);
    // Nine steps each asked for the five-second start; it came once.
    EXPECT_EQ(lesson->bigStep, 2);
    // bigStep has moved on to the step that comes next, while smallStep still names the one on
    // show. Both images of step 1 are running here although the counters differ.
    EXPECT_EQ(lesson->smallStep, 1);
    EXPECT_EQ(lesson->bigStepImages[0]->runningActionCount(), 1u);
    EXPECT_EQ(lesson->smallStepImages[0]->runningActionCount(), 1u);
    advance(0.4f);
    // This is 5.5 s, halfway through a one-second fade begun at 5 s, hence 128; 16 leaves about
    // 0.06 s of slack.
    EXPECT_NEAR(lesson->smallStepImages[0]->opacity(), 128, 16);
    EXPECT_NEAR(lesson->bigStepImages[0]->opacity(), 128, 16);
    EXPECT_EQ(lesson->smallStepImages[1]->opacity(), 0);
}

// When the next small image starts fading in after the Next tap: not yet
// `quietFrames` frames after the tap's own frame, and by `startedBy` frames.
struct FollowCase {
    int picture;
    int quietFrames;
    int startedBy;
};

class NextFollow : public LessonStage, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(NextFollow, EachNextSettlesTheStepAndStartsTheNextOnce) {
    const FollowCase c = GetParam();
    LessonScreen* lesson = openLesson(c.picture);
    // Step one has begun by now, so the loop starts with bigStep at 2 and smallStep at 1.
    advance(6.6f);
    const int steps = kRows[c.picture - 1].steps;
    for (int b = 2; b <= steps; ++b) {
        // Next is hidden between steps and comes back when a touch on the drawing is lifted, so
        // each round needs this tap before the button can be pressed.
        tap({500, 420});
        ASSERT_TRUE(lesson->nextItem->isVisible()) << b;
        down({927, 394});
        up({927, 394});
        EXPECT_FALSE(lesson->nextItem->isVisible());
        // With b = 2 the press takes bigStep from 2 to 3 and smallStep from 1 to 2, so the large
        // counter stays one ahead.
        EXPECT_EQ(lesson->bigStep, b + 1);
        EXPECT_EQ(lesson->smallStep, b);
        // Slot b - 2 belongs to step b - 1, the one just left. It must end fully opaque with no
        // action running, or its animation would go on beside the new step's.
        engine::Sprite* finished = lesson->bigStepImages[static_cast<std::size_t>(b - 2)];
        EXPECT_EQ(finished->opacity(), 255) << b;
        EXPECT_EQ(finished->runningActionCount(), 0u) << b;
        EXPECT_EQ(lesson->bigStepImages[static_cast<std::size_t>(b - 1)]->runningActionCount(), 1u) << b;
        engine::Sprite* small = lesson->smallStepImages[static_cast<std::size_t>(b - 1)];
        // A startedBy of 0 means the small image already runs in the tap's own frame, so there is
        // nothing to wait for. Otherwise both ends of the window are checked: with 10 and 14, the
        // image is idle after 10 frames and running after 4 more.
        if (c.startedBy > 0) {
            frames(c.quietFrames);
            EXPECT_EQ(small->runningActionCount(), 0u) << "step " << b << " too early";
            frames(c.startedBy - c.quietFrames);
        }
        EXPECT_EQ(small->runningActionCount(), 1u) << "step " << b;
        EXPECT_EQ(lesson->smallStepImages[static_cast<std::size_t>(b - 2)]->opacity(), 255);
        advance(0.5f);
        // The fade may have begun a few frames before it was seen running, so after this half
        // second it can be somewhat past 128; the tolerance is wider for that reason.
        EXPECT_NEAR(small->opacity(), 128, 20) << "step " << b;
    }
    // After the last step there is nothing left to start: both counters drop to 0 and the lesson
    // stays on screen.
    pressNext();
    EXPECT_EQ(lesson->bigStep, 0);
    EXPECT_EQ(lesson->smallStep, 0);
    EXPECT_NE(runningLayer("LessonScreen"), nullptr);
    // Further calls change nothing and Next stays out of reach.
    lesson->blinkNextBigStep();
    lesson->showNextSmallStep();
    EXPECT_EQ(lesson->bigStep, 0);
    EXPECT_FALSE(lesson->nextItem->isVisible());
    EXPECT_EQ(lesson->nextItem->position(), (engine::Vec2{100000, 100000}));
}

// Each of the three timings is tried on two pictures: at once for 5 and 30, one frame later for 10
// and 14, and after 10 to 14 frames for 16 and 4. Their lengths run from two steps to nine, so the
// loop body runs between one and eight times.
INSTANTIATE_TEST_SUITE_P(Pictures, NextFollow,
                         ::testing::Values(FollowCase{5, 0, 0}, FollowCase{30, 0, 0}, FollowCase{10, 0, 1},
                                           FollowCase{14, 0, 1}, FollowCase{16, 10, 14}, FollowCase{4, 10, 14}));

}  // namespace
}  // namespace lesson_test
