// The lesson picker driven by touches: its timeline, the page snap, lesson taps.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/GameGlobals.h"
#include "Classes/level_screen.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu_item.h"
#include "lesson/lesson_stage.h"

namespace lesson_test {
namespace {

// A point of the strip where no lesson button lies.
constexpr float kDragY = 740;

// Opens the picker and moves its strip by real drags. Page n rests at x = -1024 * (n - 1), so page
// 3 is at -2048, and the tests read the current page from the strip's position.
class Picker : public LessonStage {
protected:
    // The cast is unchecked and relies on the layer running under this name being a level_screen.
    level_screen* openPicker() {
        show(level_screen::scene());
        return static_cast<level_screen*>(runningLayer("level_screen"));
    }
    // A drag of dx units on the strip in short moves, then the snap's time.
    static void swipe(float dx) {
        // Right-hand drags start clear of the back button.
        const engine::Vec2 from{dx < 0 ? 900.0f : 300.0f, kDragY};
        // Steps are at most 20 units long: a drag of -201 takes 11 of them. The lower bound of 1
        // keeps a zero drag from having no steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dx) / 20)));
        drag(from, {from.x + dx, kDragY}, steps);
        advance(0.3f);
    }
    static float stripX(level_screen* picker) { return picker->page_layer->position().x; }
    // Pages forward only. Each swipe of -300 is past the 200-unit threshold and turns one page,
    // and the extra unit absorbs rounding. If a swipe failed to turn the page, the loop would not
    // end.
    void goToPage(level_screen* picker, int page) {
        while (stripX(picker) > -1024.0f * static_cast<float>(page - 1) + 1) swipe(-300);
    }
};

TEST_F(Picker, SlidesInToPageOneAndWaitsTwoSecondsForTouches) {
    level_screen* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(scrollview_touch, 0);
    EXPECT_EQ(is_comefrom_home_drawing_sheet, 0);
    // Page 8 rests at -7168, so the strip starts out by the last page and slides back to the
    // first.
    EXPECT_LT(stripX(picker), -7000);
    advance(1.0f);
    tap({280, 530});
    // The tap at 1 s lands on a lesson button but is ignored: no lesson is stored, and no tap
    // sound has played by the end.
    EXPECT_EQ(object_check, 0);
    advance(1.1f);
    EXPECT_FLOAT_EQ(stripX(picker), 0);
    EXPECT_TRUE(picker->lesson_items[0]->isEnabled());
    EXPECT_TRUE(picker->back_item->isEnabled());
    EXPECT_EQ(effectCount("particle.mp3"), 0);
    EXPECT_NE(std::count(audioLines().begin(), audioLines().end(), "audio: music play \"LEVEL SCREEN.mp3\" loop=1"), 0);
}

TEST_F(Picker, TheBackKeyWaitsForOnePointFiveSeconds) {
    openPicker();
    advance(1.4f);
    back();
    frames(2);
    EXPECT_EQ(runningScreen(), "level_screen");
    advance(0.2f);
    back();
    frames(2);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

TEST_F(Picker, ReleasesSnapByThePageTheySwipedFrom) {
    struct Case {
        int page;
        float dx;
        int settlesOn;
    };
    // Thresholds are tested one unit either side. Leftward, 200 stays and 201 turns the page;
    // rightward, the limit depends on the page: 324 on page 2, 144 on page 7, 168 on page 8. Even
    // a drag of -2500 turns one page, and the first and last pages hold at the ends.
    const Case cases[] = {
        {1, -200, 1},  {1, -201, 2}, {1, 600, 1}, {2, -200, 3}, {2, 324, 2}, {2, 325, 1},
        {2, -2500, 3}, {7, 144, 7},  {7, 145, 6}, {8, -600, 8}, {8, 168, 8}, {8, 169, 7},
    };
    for (const Case& c : cases) {
        level_screen* picker = openPicker();
        advance(2.1f);
        goToPage(picker, c.page);
        // Confirms the starting page first, since the swipe's result means nothing from another
        // one.
        ASSERT_FLOAT_EQ(stripX(picker), -1024.0f * static_cast<float>(c.page - 1)) << "page " << c.page;
        swipe(c.dx);
        EXPECT_FLOAT_EQ(stripX(picker), -1024.0f * static_cast<float>(c.settlesOn - 1))
            << "page " << c.page << " dragged " << c.dx;
    }
}

TEST_F(Picker, AStripCaughtBetweenPagesSettlesOnTheNearestPage) {
    level_screen* picker = openPicker();
    advance(2.1f);
    drag({900, kDragY}, {600, kDragY}, 15);  // on to page 2
    frames(3);                               // caught early in its snap
    const float caught = stripX(picker);
    ASSERT_LT(caught, -300);
    ASSERT_GT(caught, -1024);
    tap({500, kDragY});
    advance(0.3f);
    const float rest = stripX(picker);
    EXPECT_FLOAT_EQ(std::fmod(-rest, 1024.0f), 0) << rest;
    // The halfway point is -512: a strip caught at -400 returns to 0, one caught at -700 goes on
    // to -1024.
    EXPECT_FLOAT_EQ(rest, caught > -512 ? 0.0f : -1024.0f);
}

TEST_F(Picker, ATapStoresTheLessonAndOpensItASecondLater) {
    level_screen* picker = openPicker();
    advance(2.1f);
    goToPage(picker, 3);
    tap({730, 530});  // lesson 10, the owl
    // The lesson number is stored at the tap, while the screen changes only after about a second:
    // still the picker at 0.9 s, the drawing screen by 1.1 s.
    EXPECT_EQ(object_check, 10);
    EXPECT_EQ(effectCount("particle.mp3"), 1);
    EXPECT_FALSE(picker->lesson_items[0]->isEnabled());
    EXPECT_TRUE(picker->back_item->isEnabled());
    advance(0.9f);
    EXPECT_EQ(runningScreen(), "level_screen");
    advance(0.2f);
    EXPECT_EQ(runningScreen(), "drawing_main");
}

TEST_F(Picker, ASwipeThatStartsOnAButtonOpensNothing) {
    openPicker();
    advance(2.1f);
    drag({280, 530}, {120, 530}, 8);
    // Longer than the second a tapped lesson takes to open, so a delayed opening would show up
    // here.
    advance(1.2f);
    EXPECT_EQ(object_check, 0);
    EXPECT_EQ(runningScreen(), "level_screen");
}

TEST_F(Picker, TheBackButtonLeadsToTheMainMenu) {
    openPicker();
    advance(2.1f);
    tap({80, 700});
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_EQ(effectCount("OTHER BUTTON.mp3"), 1);
}

}  // namespace
}  // namespace lesson_test
