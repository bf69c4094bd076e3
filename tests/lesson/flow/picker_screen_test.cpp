// The lesson picker driven by touches: its timeline, the page snap, lesson taps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/app/game_state.h"
#include "game/lesson/lesson_picker.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu_item.h"
#include "lesson/screen/lesson_stage.h"

namespace lesson_test {
namespace {

// A point of the strip where no lesson button lies.
constexpr float kDragY = 740;

class Picker : public LessonStage {
protected:
    LessonPicker* openPicker() {
        show(LessonPicker::scene());
        return static_cast<LessonPicker*>(runningLayer("LessonPicker"));
    }
    // A drag of dx units on the strip in short moves, then the snap's time.
    static void swipe(float dx) {
        // Right-hand drags start clear of the back button.
        const engine::Vec2 from{dx < 0 ? 900.0f : 300.0f, kDragY};
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dx) / 20)));
        drag(from, {from.x + dx, kDragY}, steps);
        advance(0.3f);
    }
    static float stripX(LessonPicker* picker) { return picker->pageLayer->position().x; }
    void goToPage(LessonPicker* picker, int page) {
        while (stripX(picker) > -1024.0f * static_cast<float>(page - 1) + 1) swipe(-300);
    }
};

TEST_F(Picker, SlidesInToPageOneAndWaitsTwoSecondsForTouches) {
    LessonPicker* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(tapMenuBand, 0);
    EXPECT_EQ(freeDrawingBlankSheet, 0);
    EXPECT_LT(stripX(picker), -7000);
    advance(1.0f);
    tap({280, 530});
    EXPECT_EQ(lessonPicture, 0);
    advance(1.1f);
    EXPECT_FLOAT_EQ(stripX(picker), 0);
    EXPECT_TRUE(picker->lessonItems[0]->isEnabled());
    EXPECT_TRUE(picker->backItem->isEnabled());
    EXPECT_EQ(effectCount("particle.mp3"), 0);
    EXPECT_NE(std::count(audioLines().begin(), audioLines().end(), "audio: music play \"LEVEL SCREEN.mp3\" loop=1"), 0);
}

TEST_F(Picker, TheBackKeyWaitsForOnePointFiveSeconds) {
    openPicker();
    advance(1.4f);
    back();
    frames(2);
    EXPECT_EQ(runningScreen(), "LessonPicker");
    advance(0.2f);
    back();
    frames(2);
    EXPECT_EQ(runningScreen(), "MainMenu");
}

TEST_F(Picker, ReleasesSnapByThePageTheySwipedFrom) {
    struct Case {
        int page;
        float dx;
        int settlesOn;
    };
    const Case cases[] = {
        {1, -200, 1},  {1, -201, 2}, {1, 600, 1}, {2, -200, 3}, {2, 324, 2}, {2, 325, 1},
        {2, -2500, 3}, {7, 144, 7},  {7, 145, 6}, {8, -600, 8}, {8, 168, 8}, {8, 169, 7},
    };
    for (const Case& c : cases) {
        LessonPicker* picker = openPicker();
        advance(2.1f);
        goToPage(picker, c.page);
        ASSERT_FLOAT_EQ(stripX(picker), -1024.0f * static_cast<float>(c.page - 1)) << "page " << c.page;
        swipe(c.dx);
        EXPECT_FLOAT_EQ(stripX(picker), -1024.0f * static_cast<float>(c.settlesOn - 1))
            << "page " << c.page << " dragged " << c.dx;
    }
}

// A touch that catches the strip mid-snap keeps the page noted when the
// snap's drag began, and its own drag counts from where it caught the strip.
TEST_F(Picker, ATouchCaughtMidSnapCountsFromThePageTheSnapLeft) {
    struct Case {
        int page;
        float swipe;
        // Frames of the 0.2 s snap before the catching touch comes down.
        int snapFrames;
        // The catching touch's own drag (0: a tap).
        float drag;
        int settlesOn;
    };
    const Case cases[] = {
        {1, -300, 2, 0, 2},   {1, -300, 4, 0, 2},    {1, -300, 9, 0, 2},   {1, -300, 4, 150, 2},
        {1, -300, 4, 300, 1}, {1, -150, 2, 0, 1},    {2, 400, 4, 0, 1},    {2, -100, 4, 0, 2},
        {2, -300, 2, 0, 3},   {2, -300, 4, 500, 2},  {7, -300, 3, 0, 8},   {8, 200, 3, 0, 7},
    };
    for (const Case& c : cases) {
        LessonPicker* picker = openPicker();
        advance(2.1f);
        goToPage(picker, c.page);
        const engine::Vec2 from{c.swipe < 0 ? 900.0f : 300.0f, kDragY};
        drag(from, {from.x + c.swipe, kDragY}, 15);
        frames(c.snapFrames - 1);
        const float caught = stripX(picker);
        ASSERT_NE(std::fmod(-caught, 1024.0f), 0) << "page " << c.page << " swiped " << c.swipe;
        drag({500, kDragY}, {500 + c.drag, kDragY}, c.drag == 0 ? 0 : 10);
        advance(0.3f);
        EXPECT_FLOAT_EQ(stripX(picker), -1024.0f * static_cast<float>(c.settlesOn - 1))
            << "page " << c.page << " swiped " << c.swipe << ", caught at " << caught << " and dragged " << c.drag;
    }
}

TEST_F(Picker, ATapInTheFirstHalfOfTheSnapToPageTwoLeadsToLessonFive) {
    LessonPicker* picker = openPicker();
    advance(2.1f);
    drag({900, kDragY}, {600, kDragY}, 15);
    frames(3);
    ASSERT_GT(stripX(picker), -512);
    tap({500, kDragY});
    advance(0.3f);
    tap({280, 530});
    EXPECT_EQ(lessonPicture, 5);
}

// Touches come on in the frame the slide-in ends, whatever the frame times,
// so the first touch always finds page 1 at rest.
TEST_F(Picker, TheFirstTouchAlwaysFindsPageOneAtRest) {
    const float patterns[][4] = {
        {kFrame, kFrame, kFrame, kFrame},
        {1.0f / 30, 1.0f / 90, 1.0f / 45, 0.05f},
        {0.013f, 0.021f, 0.0171f, 0.0333f},
        {0.1f, 0.003f, 0.07f, 0.011f},
    };
    for (const auto& pattern : patterns) {
        LessonPicker* picker = openPicker();
        for (int i = 0; !picker->lessonItems[0]->isEnabled(); ++i) {
            ASSERT_LT(i, 2000);
            engine::Director::instance().step(pattern[i % 4]);
        }
        EXPECT_FLOAT_EQ(stripX(picker), 0) << pattern[1];
    }
}

TEST_F(Picker, ATapStoresTheLessonAndOpensItASecondLater) {
    LessonPicker* picker = openPicker();
    advance(2.1f);
    goToPage(picker, 3);
    tap({730, 530});  // lesson 10, the owl
    EXPECT_EQ(lessonPicture, 10);
    EXPECT_EQ(effectCount("particle.mp3"), 1);
    EXPECT_FALSE(picker->lessonItems[0]->isEnabled());
    EXPECT_TRUE(picker->backItem->isEnabled());
    advance(0.9f);
    EXPECT_EQ(runningScreen(), "LessonPicker");
    advance(0.2f);
    EXPECT_EQ(runningScreen(), "LessonScreen");
}

TEST_F(Picker, ASwipeThatStartsOnAButtonOpensNothing) {
    openPicker();
    advance(2.1f);
    drag({280, 530}, {120, 530}, 8);
    advance(1.2f);
    EXPECT_EQ(lessonPicture, 0);
    EXPECT_EQ(runningScreen(), "LessonPicker");
}

TEST_F(Picker, TheBackButtonLeadsToTheMainMenu) {
    openPicker();
    advance(2.1f);
    tap({80, 700});
    frames(1);
    EXPECT_EQ(runningScreen(), "MainMenu");
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
}

}  // namespace
}  // namespace lesson_test
