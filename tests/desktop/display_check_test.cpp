// With no display the window host says so and stops, unless a driver that
// draws nowhere was asked for by name.
#include "host/desktop/display_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

// Checks the refusal at two levels: first the decision alone, by giving noDisplayProblem pairs of
// driver and requested names, then the whole program, by starting the executable without a display
// and reading its exit status, log and data folder. The second test works in a temporary folder
// named after its process id, so runs at the same time stay apart.
TEST(DisplayCheck, RefusesADriverThatDrawsNowhereUnlessItWasAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    // A null request stands for an unset variable, and an empty one counts as no request. The
    // request may be a comma-separated list and its case does not matter: "x11,offscreen" allows
    // offscreen and "DUMMY" allows dummy, but asking for offscreen does not allow dummy.
    const Case cases[] = {
        {"x11", nullptr, false},
        {"wayland", nullptr, false},
        {"KMSDRM", nullptr, false},
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"evdev", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "x11", true},
        {"dummy", "offscreen", true},
        {"offscreen", "offscreen", false},
        {"dummy", "DUMMY", false},
        {"offscreen", "x11,offscreen", false},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = noDisplayProblem(c.driver, c.requested);
        EXPECT_EQ(problem.has_value(), c.refused)
            << c.driver << " asked for " << (c.requested ? c.requested : "(unset)");
        if (problem) {
            EXPECT_NE(problem->find("no display"), std::string::npos) << *problem;
        }
    }
}

// As over SSH: no X display, no Wayland socket, no driver named.
TEST(DisplayCheck, TheWindowHostWithNoDisplaySaysSoAndFails) {
    fs::path dir = fs::temp_directory_path() / ("chalk-no-display-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path log = dir / "game.log";
    // XDG_RUNTIME_DIR points at the fresh folder, which holds no Wayland socket, so a desktop
    // session around the test cannot lend the game its display.
    pid_t game = window_driver::spawn(
        {CHALK_DESKTOP_EXE, "--data", (dir / "data").string()},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + dir.string(), "SDL_VIDEODRIVER=",
         "SDL_AUDIODRIVER=dummy", "HOME=" + dir.string(), "ASAN_OPTIONS=detect_leaks=0"},
        -1, log.string());
    EXPECT_EQ(window_driver::waitExit(game, 20), 1);
    std::ifstream in(log);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("chalkstudio: no display to open the window on"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.txt")) << "the game ran unseen";
    fs::remove_all(dir);
}

}  // namespace
