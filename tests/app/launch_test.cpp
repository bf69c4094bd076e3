/*
 * Runs the game through scripted launches and checks what it printed and what it left in the
 * settings file. Each test feeds one or more scripts of host commands to a launch, then reads the
 * printed lines by prefix, position or last dumped value. Launches within a test share a data
 * directory, so what one run stores is what the next one finds. Tests that prepare settings write
 * and flush them before launching, because the game reads them in another process.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/game_state.h"
#include "engine/settings/settings_store.h"
#include "headless_run.h"
#include "shell_fixture.h"

// The real game in the headless host, one process per launch.
namespace {

using shell_test::HeadlessOptions;
using shell_test::HeadlessRun;
using shell_test::runHeadless;
using shell_test::TempDir;

// Enough for tests that look only at the state after startup: one frame is stepped, then the state
// is printed once.
constexpr char kDump[] = "frames 1\ndump\n";

class LaunchTest : public ::testing::Test {
protected:
    // The status check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value. A failed run therefore still hands back its lines, and the
    // caller's own checks report as well.
    HeadlessRun launch(const std::string& script = kDump, const std::string& lang = "en") {
        HeadlessRun run = runHeadless({data.path(), lang}, script);
        EXPECT_EQ(run.status, 0) << "the host ran through";
        return run;
    }
    // What the game finds stored when it starts.
    engine::SettingsStore stored() { return engine::SettingsStore(data.path() + "settings.txt"); }

    // Fresh for each test, since GoogleTest builds a new fixture object every time. The path ends
    // with '/', which is why stored() appends the file name directly.
    TempDir data;
};

const char* const kFirstLaunchKeys[] = {"Photo_main", "Photo_main1", "Photo_check", "only_once_popup"};

TEST_F(LaunchTest, TheFirstLaunchWritesItsDefaultsAndLaterLaunchesKeepWhatWasStored) {
    HeadlessRun first = launch();
    EXPECT_EQ(first.value("setting", "isGameLaunchFirstTime"), "1");
    for (const char* key : kFirstLaunchKeys) EXPECT_EQ(first.value("setting", key), "0") << key;
    EXPECT_TRUE(stored().getBool(kIsGameLaunchFirstTime)) << "flushed at once";

    // What the game has stored since: a gallery ring that has been round,
    // whose counters need no drawings on disk to stand.
    {
        // The store lives in its own block and is flushed there, so the file is complete before
        // the next process opens it.
        engine::SettingsStore settings = stored();
        // Values run from 40 to 43, one per key, so two swapped keys would show as well as a reset
        // one.
        int value = 40;
        for (const char* key : kFirstLaunchKeys) settings.setInt(key, value++);
        ASSERT_TRUE(settings.flush());
    }
    HeadlessRun later = launch();
    int value = 40;
    for (const char* key : kFirstLaunchKeys) EXPECT_EQ(later.value("setting", key), std::to_string(value++)) << key;
    EXPECT_EQ(later.value("setting", "isGameLaunchFirstTime"), "1");
}

// The file holds values but no isGameLaunchFirstTime, so the launch still counts as the first and
// the 40s go back to 0.
TEST_F(LaunchTest, KeysFromBeforeTheFirstLaunchAreReset) {
    {
        engine::SettingsStore settings = stored();
        for (const char* key : kFirstLaunchKeys) settings.setInt(key, 40);
        settings.setInt(kDrawingComesFromHomeScreen, 1);
        ASSERT_TRUE(settings.flush());
    }
    HeadlessRun run = launch();
    for (const char* key : kFirstLaunchKeys) EXPECT_EQ(run.value("setting", key), "0") << key;
    EXPECT_EQ(run.value("setting", "Drawing_comes_from_home_screen"), "1") << "not a first-launch key";
}

TEST_F(LaunchTest, TheDumpListsEveryGlobalAndEverySettingsKey) {
    HeadlessRun run = launch();
    const char* globals[] = {"object_check", "point", "object_check2", "point2", "point3", "photo_click",
                             "color_view_check_image", "is_comefrom_home_drawing_sheet",
                             "is_comefrom_home_screen_drawing", "is_comefrom_level_complated",
                             "drawing_main_scroll", "scrollview_touch", "Which_Page", "Touch_Tap", "s", "music",
                             "LanguageID", "ScalePixels", "IsScaleWithAnimation", "isOpenMultiLanguage", "lang"};
    // The exact count catches a global that is printed but not listed here, and the loop below
    // catches one that is listed but not printed. Adding a global means extending this list.
    EXPECT_EQ(run.starting("state: ").size(), std::size(globals));
    for (const char* name : globals) EXPECT_NE(run.value("state", name), "<missing>") << name;
    EXPECT_EQ(run.starting("setting: ").size(), kSettingKeys.size());
    for (const SettingKey& key : kSettingKeys) EXPECT_NE(run.value("setting", key.name), "<missing>") << key.name;
    EXPECT_EQ(run.value("state", "music"), "1");
    EXPECT_EQ(run.value("state", "Which_Page"), "1");
    EXPECT_EQ(run.value("state", "ScalePixels"), "100");
    EXPECT_TRUE(run.starting("checkpoints:").empty()) << "the splash screen traces nothing";
}

struct DeviceCase {
    const char* code;
    int languageId;
};

// The thirteen languages the device is recognised in, and some it is not.
const DeviceCase kDeviceCases[] = {
    {"en", 10}, {"zh", 0}, {"fr", 1}, {"it", 11}, {"de", 2},  {"es", 3},      {"nl", 7},
    {"ru", 4},  {"ko", 5}, {"ja", 6}, {"hu", 11}, {"pt", 11}, {"ar", 8},      {"pl", 10},
    {"hi", 10}, {"sv", 10}, {"pt_BR", 11}, {"zh-Hans", 0}, {"C", 10},
};

// A region or script suffix does not matter: "pt_BR" gives 11 like "pt". An unrecognised code such
// as "C" gives 10, the same as "en". All launches share one directory, so "zh" giving 0 right
// after "en" gave 10 also shows that the device's language is not kept as a choice.
TEST_F(LaunchTest, TheDeviceLanguageSetsTheLanguageWhenNoneIsStored) {
    for (const DeviceCase& c : kDeviceCases) {
        HeadlessRun run = launch(kDump, c.code);
        EXPECT_EQ(run.value("state", "LanguageID"), std::to_string(c.languageId)) << c.code;
    }
}

struct StoredCase {
    const char* device;
    bool chosen;
    int code;
    int languageId;
};

// Stored codes 0 to 10 are accepted when the chosen flag is set; 11, -3 and 57 fall back to the
// device. 11 is refused here although the device itself can lead to it, as "it" does.
TEST_F(LaunchTest, ALanguageChosenInThePopupWinsOverTheDevice) {
    const StoredCase cases[] = {
        {"fr", true, 9, 9},    // Hindi, only ever chosen
        {"de", true, 0, 0},    // Chinese chosen, not "no choice"
        {"it", true, 10, 10},
        {"de", false, 5, 2},   // no choice: the code means nothing
        {"ja", true, 11, 6},   // no popup language: ignored
        {"ko", true, -3, 5},
        {"ar", true, 57, 8},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.code));
        {
            engine::SettingsStore settings = stored();
            // Both keys are written for every case, because the directory still holds the previous
            // case's values.
            settings.setBool(kIsLocalAppLanguage, c.chosen);
            settings.setInt(kMyLanguageCode, c.code);
            ASSERT_TRUE(settings.flush());
        }
        HeadlessRun run = launch(kDump, c.device);
        EXPECT_EQ(run.value("state", "LanguageID"), std::to_string(c.languageId));
    }
}

TEST_F(LaunchTest, TheSplashHandsOverToTheMainMenuAtTwoSecondsWithTheMusicPlaying) {
    HeadlessRun run = launch("frames 1\ndump\nwait 1.95\ndump\nwait 0.1\ndump\n");
    // The splash asks the host for no promotion over it.
    const std::vector<std::string> java = run.starting("java: ");
    ASSERT_GE(java.size(), 2u);
    EXPECT_EQ(java[0], "java: com/chalkstudio/game/ChalkStudioActivity.mainScreenFalse "
                       "()Lcom/chalkstudio/game/ChalkStudioActivity;");
    EXPECT_EQ(java[1], "java: com/chalkstudio/game/ChalkStudioActivity.hideMore "
                       "()Lcom/chalkstudio/game/ChalkStudioActivity;");

    const int atStart = run.indexOf("scene: SplashScreen");
    // Starts one past the first match; otherwise it would find the first dump's line again instead
    // of the second's.
    const int before = run.indexOf("scene: SplashScreen", atStart + 1);
    const int after = run.indexOf("scene: MainMenu");
    ASSERT_GE(atStart, 0);
    ASSERT_GT(before, atStart) << "still the splash at 1.95 s";
    ASSERT_GT(after, before) << "the main menu by 2.05 s";
    const int music = run.indexOf("audio: music play \"MAIN SCREEN.mp3\" loop=1");
    EXPECT_GT(music, before);
    EXPECT_LT(music, after) << "the music starts before the main menu shows";
    // The volume has to be the very next line, so the track never plays at another level first.
    EXPECT_EQ(run.lines[static_cast<size_t>(music) + 1], "audio: music volume 0.15");
}

TEST_F(LaunchTest, ASecondRendererStartKeepsTheRunningScene) {
    // The surface comes at 1 s and the last dump at about 2.1 s. A splash restarted by the surface
    // would have run only 1.1 s by then and would still be showing.
    HeadlessRun early = launch("wait 1\nsurface 1024 768\nframes 1\ndump\nwait 1.1\ndump\n");
    EXPECT_EQ(early.starting("scene: "), (std::vector<std::string>{"scene: SplashScreen", "scene: MainMenu"}))
        << "the splash stays and hands over on time";
    HeadlessRun late = launch("wait 3\nsurface 800 600\nframes 2\ndump\n");
    EXPECT_EQ(late.starting("scene: "), std::vector<std::string>{"scene: MainMenu"});
    // Building the splash calls into Java, so an equal number of calls in both runs means it was
    // built once in each.
    EXPECT_EQ(late.starting("java: ").size(), early.starting("java: ").size()) << "no second splash is built";
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndSilencesTheMusicForegroundBringsItBack) {
    HeadlessRun run = launch("wait 3\npause\nwait 5\nresume\nframes 1\n"
                             "dump\nframes 1\npause\nwait 3\ndump\nresume\nwait 2.1\ndump\n");
    EXPECT_TRUE(run.has("log: in Background"));
    EXPECT_TRUE(run.has("log: in Foreground"));
    const int pause = run.indexOf("audio: music pause");
    ASSERT_GE(pause, 0);
    EXPECT_EQ(run.lines[static_cast<size_t>(pause) + 1], "audio: music volume 0");
    // Searching from the pause line makes sure the resume found is one that follows it.
    const int resume = run.indexOf("audio: music resume", pause);
    ASSERT_GE(resume, 0);
    EXPECT_EQ(run.lines[static_cast<size_t>(resume) + 1], "audio: music volume 0.15");
}

TEST_F(LaunchTest, TheFrameLoopStandsStillInTheBackground) {
    // Three seconds in the background exceed the splash's two, yet the first dump still shows it.
    // Only the 2.1 s after the resume bring the main menu.
    HeadlessRun run = launch("frames 1\npause\nwait 3\ndump\nresume\nwait 2.1\ndump\n");
    EXPECT_EQ(run.starting("scene: "), (std::vector<std::string>{"scene: SplashScreen", "scene: MainMenu"}));
}

TEST_F(LaunchTest, TheHostsBannerRequestIsStoredOrRefused) {
    HeadlessRun run = launch("banner abc\nframes 1\ndump\nbanner -91\nframes 1\ndump\n");
    // Exactly one refusal for two requests: "abc" is turned down and -91 is not.
    EXPECT_EQ(run.starting("log: Banner space request").size(), 1u);
    EXPECT_TRUE(run.has("log: -91 View Scale"));
    // The stored value is one more than the number requested: -91 becomes -90, and 89 below
    // becomes 90.
    EXPECT_EQ(run.value("state", "ScalePixels"), "-90");
    EXPECT_EQ(run.value("state", "IsScaleWithAnimation"), "1") << "the splash screen is not squeezed";

    // The leading whole number counts, as atoi reads it.
    for (const char* text : {"89.0", "89%"}) {
        HeadlessRun read = launch(std::string("banner ") + text + "\nframes 1\ndump\n");
        EXPECT_TRUE(read.has("log: 89 View Scale")) << text;
        EXPECT_EQ(read.value("state", "ScalePixels"), "90") << text;
    }
}

TEST_F(LaunchTest, TheHostsAdvertisementReportsShowTheMessageBoxAndStoreTheKey) {
    HeadlessRun run = launch("adavailable\ndump\nadshown\ndump\n");
    EXPECT_TRUE(run.has("messagebox: AdColony ad Available: AdColony ad Available"));
    EXPECT_TRUE(run.has("messagebox: AdColony Video Compelte: AdColony Video Compelte"));
    // One line per dump, in order: the availability report sets the key to 1 and the shown report
    // puts it back to 0.
    const std::vector<std::string> key = run.starting("setting: isAdColonyAdAvailable=");
    EXPECT_EQ(key, (std::vector<std::string>{"setting: isAdColonyAdAvailable=1", "setting: isAdColonyAdAvailable=0"}));
    EXPECT_FALSE(stored().getBool(kIsAdColonyAdAvailable));
}

}  // namespace
