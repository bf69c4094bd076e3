// The menu music and the sound switch: the music restarts from its beginning
// at every opening while it is on, and stays silent while it is off.
#include <gtest/gtest.h>

#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "engine/scene/sprite.h"
#include "menu_host.h"
#include "menu_stage.h"

namespace menu_test {
namespace {

// The comparison is exact, order included: the stop after the resume is what makes the track start
// from its beginning.
const std::vector<std::string> kMenuMusicStart{
    "audio: music resume",
    "audio: music stop",
    "audio: music play \"MAIN SCREEN.mp3\" loop=1",
    "audio: music volume 0.15",
};

// Keeps the order and drops effects and other output. A "state: music=1" line from a dump is
// dropped too, as it does not begin with "audio: music".
std::vector<std::string> musicLines(const std::vector<std::string>& lines, size_t from = 0) {
    std::vector<std::string> found;
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind("audio: music", 0) == 0) found.push_back(lines[i]);
    return found;
}

class MusicTest : public MenuStage {};

TEST_F(MusicTest, WithMusicOnTheSoundButtonShowsOnAndTheMenuMusicStartsAfresh) {
    openMenu();
    EXPECT_EQ(pictureOf(menu->soundButton), "main_Sound_On.png");
    EXPECT_EQ(musicLines(audioLines()), kMenuMusicStart);
}

TEST_F(MusicTest, WithMusicOffTheSoundButtonShowsOffAndNoMusicIsStartedOrResumed) {
    // Has to come after SetUp(), which sets musicOn to 1, and before the menu is built.
    musicOn = 0;
    openMenu();
    EXPECT_EQ(pictureOf(menu->soundButton), "main_Sound_Off.png");
    EXPECT_EQ(musicLines(audioLines()), std::vector<std::string>{});
    // The recording is not cleared, so the second check covers the whole stretch from the opening
    // to 4 s.
    until(4);
    EXPECT_EQ(musicLines(audioLines()), std::vector<std::string>{});
}

TEST_F(MusicTest, SwitchingOffPausesSilentlyAndSwitchingOnResumesWithAButtonSound) {
    openMenu();
    until(3.6);
    // The middle of the button at rest, so the test first lets the menu run to 3.6 s.
    const engine::Vec2 sound{706, 358};
    clearAudio();
    tap(sound);
    EXPECT_EQ(musicOn, 0);
    EXPECT_EQ(pictureOf(menu->soundButton), "main_Sound_Off.png");
    EXPECT_EQ(audioLines(), std::vector<std::string>{"audio: music pause"});

    clearAudio();
    tap(sound);
    EXPECT_EQ(musicOn, 1);
    EXPECT_EQ(pictureOf(menu->soundButton), "main_Sound_On.png");
    // Resumed without a stop or play, so the track goes on where it paused, unlike at an opening.
    EXPECT_EQ(audioLines(), (std::vector<std::string>{"audio: music resume", "audio: music volume 0.15",
                                                      effectLine("OTHER BUTTON.mp3")}));
}

// A tap on the language button, then on the English flag of its popup, which
// builds a new menu.
HostScript& reopenThroughTheLanguagePopup(HostScript& script, double at) {
    // `at` counts from the first menu's opening even when a later menu is on screen. The half
    // second gives the popup time to open before its flag is tapped.
    return script.until(at).tap(123, 141).until(at + 0.5).tap(510, 170).frames(2);
}

TEST(MusicOnTheHost, EveryOpeningRestartsTheMenuMusicWhileItIsOn) {
    HostScript script;
    reopenThroughTheLanguagePopup(script, 3.0);
    reopenThroughTheLanguagePopup(script, 6.0).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.state("music"), "1");

    // The splash screen starts it; each of the three menus starts it again.
    const int firstMenu = run.indexOf(effectLine("sketchwise for kids.mp3"));
    // The title effect marks where a menu opens. Without this stop, a result of -1 would become an
    // invalid offset into run.lines below.
    ASSERT_GE(firstMenu, 0);
    int from = firstMenu;
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        const int title = run.indexOf(effectLine("sketchwise for kids.mp3"), from);
        ASSERT_GE(title, 0);
        // Each slice runs from one title to the next, or to the end of the output for the third
        // menu, so the music lines in it belong to a single opening.
        const int next = run.indexOf(effectLine("sketchwise for kids.mp3"), title + 1);
        const std::vector<std::string> lines(run.lines.begin() + title,
                                             next < 0 ? run.lines.end() : run.lines.begin() + next);
        EXPECT_EQ(musicLines(lines), kMenuMusicStart);
        // Steps past the title just found; otherwise the next round would find it again.
        from = title + 1;
    }
}

TEST(MusicOnTheHost, SwitchedOffItStaysOffAcrossALaterOpening) {
    HostScript script;
    script.until(3.0).tap(706, 358);
    reopenThroughTheLanguagePopup(script, 4.0).until(8.0).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.state("music"), "0");
    EXPECT_EQ(run.scene(), "MainMenu");
    const int pause = run.indexOf("audio: music pause");
    ASSERT_GE(pause, 0);
    // Searching from the pause leaves out the music started before the switch, so the pause itself
    // is the one line expected.
    EXPECT_EQ(musicLines(run.lines, pause), std::vector<std::string>{"audio: music pause"})
        << "no music started or resumed by the second menu";
    EXPECT_EQ(run.count(effectLine("sketchwise for kids.mp3")), 2) << "the title still speaks at each opening";
}

}  // namespace
}  // namespace menu_test
