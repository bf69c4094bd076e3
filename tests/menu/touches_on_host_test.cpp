// Touches on the menu as the host delivers them: the spoken title and its
// lock, the sound button where it reaches into the title area, and the
// hand-overs, which switch the menu's touches off before the new scene comes.
#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "menu_host.h"

namespace menu_test {
namespace {

const std::string kTitle = effectLine("sketchwise for kids.mp3");

TEST(TouchesOnTheHost, TheTitleIsSpokenOnceAtOpeningAndAgainOnATapOnlyOnceItsLockHasBeenCleared) {
    HostScript script;
    // The first unlock is at 1.0 s, then every 1.5 s.
    script.until(0.9).tap(525, 540);
    script.until(1.2).tap(525, 540);
    script.until(1.4).tap(525, 540);  // locked again by the tap before
    script.until(2.7).tap(250, 680);  // unlocked at 2.5 s; a corner of the area
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count(kTitle), 3);
    EXPECT_EQ(run.count(effectLine("OTHER BUTTON.mp3")), 0);
}

TEST(TouchesOnTheHost, WhereTheSoundButtonLiesInTheTitleAreaATapSpeaksTheTitleAndLeavesTheMusicOn) {
    HostScript script;
    // The sound button at rest reaches from y 300 to 416; the title area starts at 400.
    script.until(3.6).tap(706, 410).tap(706, 410).frames(1).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count(kTitle), 2) << "the opening's, then the tap's; the second tap finds the lock";
    EXPECT_EQ(run.count("audio: music pause"), 0);
    EXPECT_EQ(run.state("music"), "1");
}

TEST(TouchesOnTheHost, TwoQuickTapsOnPlayGiveOneBurstAndOneHandOverToTheLessonPicker) {
    HostScript script;
    script.until(3.6).tap(510, 242).frames(3).tap(510, 242).until(4.5).dump();
    script.until(4.7).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count(effectLine("PLAY BUTTON.mp3")), 1);
    EXPECT_EQ(run.count(effectLine("particle.mp3")), 1);
    const std::vector<std::string> scenes = run.starting("scene: ");
    EXPECT_EQ(scenes, (std::vector<std::string>{"scene: MainMenu", "scene: LessonPicker"}))
        << "the picker 1.0 s after the tap, not before";
    EXPECT_EQ(run.count("audio: music play \"LEVEL SCREEN.mp3\" loop=1"), 1) << "one picker";
}

TEST(TouchesOnTheHost, TheEditButtonOpensFreeDrawingOnABlankSheetOnceAfterFourTenthsOfASecond) {
    HostScript script;
    script.until(3.6).tap(181, 261).tap(181, 261).frames(20).dump();
    script.frames(10).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count(effectLine("OTHER BUTTON.mp3")), 1);
    EXPECT_EQ(run.starting("scene: "), (std::vector<std::string>{"scene: MainMenu", "scene: FreeDrawing"}));
    EXPECT_EQ(run.state("is_comefrom_home_drawing_sheet"), "1");
}

TEST(TouchesOnTheHost, TwoTouchesInOneFrameOnAHandOverButtonStartOnlyOneHandOver) {
    const struct {
        const char* name;
        engine::Vec2 at;
        const char* sound;
        const char* screen;
    } cases[] = {
        {"play", {510, 242}, "PLAY BUTTON.mp3", "LessonPicker"},
        {"edit", {181, 261}, "OTHER BUTTON.mp3", "FreeDrawing"},
        {"history", {101, 360}, "OTHER BUTTON.mp3", "Gallery"},
        {"two players", {834, 255}, "OTHER BUTTON.mp3", "RaceScreen"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        HostScript script;
        script.until(3.6).touch(each.at.x, each.at.y).touch(each.at.x, each.at.y).until(5.0).dump();
        const HostRun run = runHost(script, {.drawingSaved = true});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.count(effectLine(each.sound)), 1);
        EXPECT_EQ(run.scene(), each.screen);
    }
}

}  // namespace
}  // namespace menu_test
