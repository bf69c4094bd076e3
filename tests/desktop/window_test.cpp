// The real window under a virtual X server: it must show the game and close cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "window_driver.h"

namespace fs = std::filesystem;

using namespace window_driver;

TEST(DesktopWindow, ShowsTheGameAndClosesCleanly) {
    if (system("command -v Xvfb >/dev/null 2>&1 && command -v ffmpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb or ffmpeg missing";
    pid_t server = 0;
    int display = startXvfb(server);
    ASSERT_GE(display, 0);
    std::string displayName = ":" + std::to_string(display);

    fs::path dir = fs::temp_directory_path() / ("chalk-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    pid_t game = spawn({CHALK_DESKTOP_EXE, "--assets", std::string(CHALK_SOURCE_DIR) + "/assets", "--data",
                        (dir / "data").string()},
                       // Drivers that SDL loads at run time keep allocations the leak
                       // checker cannot name; the exit status is what this test judges.
                       {"DISPLAY=" + displayName, "SDL_AUDIODRIVER=dummy", "HOME=" + dir.string(),
                        "ASAN_OPTIONS=detect_leaks=0"});

    // Poll screenshots until the window shows a picture: the splash, then the menu.
    std::string shot = (dir / "shot.png").string();
    double lit = 0;
    for (int attempt = 0; attempt < 60 && lit < 0.5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (grab(displayName, 1024, 768, shot)) lit = litFraction(shot);
    }
    EXPECT_GE(lit, 0.5) << "the window stayed dark";

    // Closing the window (SDL turns the signal into a quit) ends the game cleanly.
    kill(game, SIGTERM);
    EXPECT_EQ(waitExit(game, 10), 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.txt"));

    kill(server, SIGTERM);
    waitExit(server, 5);
    fs::remove_all(dir);
}
