// The game's 4:3 picture keeps its shape in any window, and touches land
// where the player sees them.
#include "host/desktop/letterbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

constexpr engine::Size kDesign{1024, 768};

TEST(Letterbox, FitsTheDesignAspectCentredWithBars) {
    struct Case {
        int windowWidth, windowHeight;
        Letterbox box;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},   {1600, 900, {200, 0, 1200, 900}}, {800, 1000, {0, 200, 800, 600}},
        {2048, 1536, {0, 0, 2048, 1536}}, {1, 1, {0, 0, 1, 1}},             {3000, 10, {1493, 0, 13, 10}},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, kDesign);
        EXPECT_EQ(box.x, c.box.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.y, c.box.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.width, c.box.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.height, c.box.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(Letterbox, MapsWindowPixelsIntoTheFrameAndBarsToNothing) {
    Letterbox box = Letterbox::fit(1600, 900, kDesign);
    // A frame of the design's size shown in the 1200 x 900 box.
    std::optional<engine::Vec2> middle = box.toFrame({800, 450}, 1024, 768);
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->x, 512);
    EXPECT_FLOAT_EQ(middle->y, 384);
    std::optional<engine::Vec2> corner = box.toFrame({200, 0}, 1024, 768);
    ASSERT_TRUE(corner);
    EXPECT_FLOAT_EQ(corner->x, 0);
    EXPECT_FLOAT_EQ(corner->y, 0);
    EXPECT_FALSE(box.toFrame({199, 450}, 1024, 768));
    EXPECT_FALSE(box.toFrame({1400, 450}, 1024, 768));
    // A finger that slid onto a bar stays at the picture's edge.
    engine::Vec2 slid = box.toFrameClamped({1500, 450}, 1024, 768);
    EXPECT_FLOAT_EQ(slid.x, 1024);
    EXPECT_FLOAT_EQ(slid.y, 384);
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Polls the game's log until `done` holds or the seconds pass.
bool waitForLog(const fs::path& log, double seconds, const std::function<bool(const std::string&)>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done(contents(log))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done(contents(log));
}

// A mouse click at a window pixel (the window fills the screen at the origin).
void click(const std::string& display, int x, int y) {
    std::string command = "DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                          " click 1 >/dev/null 2>&1";
    ASSERT_EQ(system(command.c_str()), 0) << command;
}

// A design point (origin lower left) as a pixel of the 1600 x 900 window: the
// picture is 1200 x 900 with 200-pixel bars left and right.
std::pair<int, int> windowPixel(float x, float y) {
    return {static_cast<int>(200 + x * 1200 / 1024), static_cast<int>((768 - y) * 900 / 768)};
}

// The game on a virtual X server of its own, until the test ends.
class LetterboxedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (system("command -v Xvfb && command -v ffmpeg && command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "Xvfb, ffmpeg or xdotool missing";
        dir = fs::temp_directory_path() / ("chalk-letterbox-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        log = dir / "game.log";
    }

    // A server with one screen of the given size, and the game on it with the
    // extra arguments, until its main menu is up (it tells the host so).
    void start(const std::string& screen, const std::vector<std::string>& extra) {
        int display = window_driver::startXvfb(server, screen);
        ASSERT_GE(display, 0);
        displayName = ":" + std::to_string(display);
        std::vector<std::string> args{CHALK_DESKTOP_EXE, "--assets", std::string(CHALK_SOURCE_DIR) + "/assets",
                                      "--data", (dir / "data").string(), "--lang", "en"};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::vector<std::string> environment{"DISPLAY=" + displayName, "SDL_AUDIODRIVER=dummy",
                                                   "HOME=" + dir.string(), "ASAN_OPTIONS=detect_leaks=0"};
        game = window_driver::spawn(args, environment, -1, log.string());
        auto menuUp = [](const std::string& text) { return text.find("mainScreenTrue") != text.npos; };
        ASSERT_TRUE(waitForLog(log, 20, menuUp)) << contents(log);
    }

    void TearDown() override {
        if (game > 0) {
            kill(game, SIGTERM);
            EXPECT_EQ(window_driver::waitExit(game, 10), 0);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            window_driver::waitExit(server, 5);
        }
        fs::remove_all(dir);
    }

    pid_t server = 0;
    pid_t game = 0;
    std::string displayName;
    fs::path dir;
    fs::path log;
};

TEST_F(LetterboxedWindow, ShowsBarsAndATapOnAButtonHitsIt) {
    ASSERT_NO_FATAL_FAILURE(start("1600x900x24", {"--size", "1600x900"}));
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // The picture is 1200 pixels wide, centred; the bars are black.
    std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(window_driver::grab(displayName, 1600, 900, shot));
    auto [first, last] = window_driver::litColumns(shot);
    EXPECT_NEAR(first, 200, 2);
    EXPECT_NEAR(last, 1399, 2);

    // A tap on a bar touches nothing; one on the picture lands at its design place.
    click(displayName, 100, 450);
    auto [emptyX, emptyY] = windowPixel(900, 60);
    click(displayName, emptyX, emptyY);
    ASSERT_TRUE(waitForLog(log, 5, [](const std::string& text) { return text.find("POSX*") != text.npos; }));
    std::string text = contents(log);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("POSX*"), "POSX*%d,POSY*%d", &x, &y), 2);
    // Within the pixel the click's whole-pixel place rounds to.
    EXPECT_NEAR(x, 900, 2);
    EXPECT_NEAR(y, 60, 2);
    EXPECT_EQ(occurrences(text, "POSX*"), 1u) << "the tap on the bar reached the game:\n" << text;

    // The play button hands over to the lesson picker, which tells the host it
    // left the menu. Until the menu's opening has brought the button in (slow
    // under a sanitizer), a tap only reaches the menu's touch log: tap again.
    std::size_t leftMenu = occurrences(text, "mainScreenFalse");
    auto [playX, playY] = windowPixel(510, 242);
    bool handedOver = false;
    for (int attempt = 0; attempt < 10 && !handedOver; ++attempt) {
        click(displayName, playX, playY);
        handedOver = waitForLog(log, 2, [leftMenu](const std::string& now) {
            return occurrences(now, "mainScreenFalse") > leftMenu;
        });
    }
    EXPECT_TRUE(handedOver) << contents(log);
}

// A kiosk: full screen on a bare X server, with no window manager to size the
// window. The whole picture shows, letterboxed; F11 gives the window back its
// size and takes the screen again.
TEST_F(LetterboxedWindow, FullScreenWithoutAWindowManagerShowsTheWholePicture) {
    ASSERT_NO_FATAL_FAILURE(start("1920x1080x24", {"--fullscreen"}));

    // The lit columns once the picture has settled: 1440 wide centred on the
    // screen at full screen, the 1024 x 768 window centred otherwise.
    std::string shot = (dir / "shot.png").string();
    auto columnsAfter = [&](const std::string& keys) {
        if (!keys.empty()) {
            std::string command = "DISPLAY=" + displayName + " xdotool key " + keys + " >/dev/null 2>&1";
            EXPECT_EQ(system(command.c_str()), 0) << command;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(window_driver::grab(displayName, 1920, 1080, shot));
        return window_driver::litColumns(shot);
    };
    struct Step {
        const char* keys;
        int first, last;
    };
    const Step steps[] = {{"", 240, 1679}, {"F11", 448, 1471}, {"F11", 240, 1679}};
    for (const Step& step : steps) {
        auto [first, last] = columnsAfter(step.keys);
        EXPECT_NEAR(first, step.first, 2) << "after \"" << step.keys << "\"";
        EXPECT_NEAR(last, step.last, 2) << "after \"" << step.keys << "\"";
    }
}

}  // namespace
