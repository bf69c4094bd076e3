// A lesson played to its popup in the real window under a virtual X server,
// on the window's own clock, with the mouse moved by xdotool: what a child
// at a computer does. The screen is grabbed at the end and looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "uneven_frames/popup_checks.h"

namespace chalk_test {
namespace {

// The apple: first page of the picker, three steps.
constexpr int kPicture = 4;
constexpr engine::Vec2 kAppleSlot{730, 230};

// xdotool speaks screen pixels from the top left; the window lies at (0, 0).
std::string at(engine::Vec2 design) {
    return std::to_string(static_cast<int>(std::lround(design.x))) + " " +
           std::to_string(static_cast<int>(std::lround(768 - design.y)));
}

std::string click(engine::Vec2 design) { return "xdotool mousemove " + at(design) + " click 1\n"; }

// The count of the game's log lines holding `text`, as a shell expression.
std::string logCount(const TempDir& dir, const char* text) {
    return std::string("$(grep -c ") + text + " '" + dir.file("game.log") + "')";
}

// One shell script run under xvfb-run: the game in the background, the
// child's mouse, a grab of the screen, and the game closed. The game starts in
// its own time (slow under a sanitizer): the script waits for its menu, then
// taps play until the picker has taken over. The later waits are wall-clock
// seconds, with room for a busy machine (a frame counts 0.1 s at most).
std::string driverScript(const TempDir& dir) {
    std::ostringstream script;
    script << "'" << CHALK_DESKTOP_EXE << "' --assets '" << CHALK_ASSETS_DIR << "' --data '" << dir.file("data")
           << "' > '" << dir.file("game.log") << "' 2>&1 &\n"
           << "game=$!\n"
           << "until [ " << logCount(dir, "mainScreenTrue") << " -gt 0 ]; do sleep 0.2; done\n"
           << "menu=" << logCount(dir, "mainScreenFalse") << "\ntries=0\n"
           << "until [ " << logCount(dir, "mainScreenFalse") << " -gt $menu ] || [ $tries -ge 20 ]; do\n"
           << click(kMenuPlay) << "sleep 2\ntries=$((tries + 1))\ndone\n"
           << "sleep 3\n"
           << click(kAppleSlot) << "sleep 11\n";
    // One finger along the checkpoints, in moves of at most 5 units.
    const auto list = lessonPathList(kPicture);
    engine::Vec2 from{static_cast<float>(list[0].x), static_cast<float>(list[0].y)};
    script << "xdotool mousemove " << at(from) << " mousedown 1";
    for (const LessonPathPoint& p : list) {
        const engine::Vec2 next{static_cast<float>(p.x), static_cast<float>(p.y)};
        const int moves = std::max(1, static_cast<int>(std::ceil((next - from).length() / 5)));
        for (int i = 1; i <= moves; ++i)
            script << " sleep 0.01 mousemove " << at(from + (next - from) * (static_cast<float>(i) / moves));
        from = next;
    }
    script << " sleep 0.05 mouseup 1\nsleep 0.3\n";
    for (int step = 1; step <= lessonStepRow(kPicture)->steps; ++step)
        script << click({500, 420}) << "sleep 0.3\n" << click(kLessonNext) << "sleep 0.6\n";
    script << "sleep 2.5\n"
           << "ffmpeg -loglevel quiet -y -f x11grab -draw_mouse 0 -video_size 1024x768 -i \"$DISPLAY\" -frames:v 1 '"
           << dir.file("grab.png") << "'\n"
           << "kill $game\nwait $game\n";
    return script.str();
}

TEST(RealWindow, ALessonPlayedWithTheMouseOnTheRealClockEndsOnAWholePopup) {
    if (std::system("command -v xvfb-run && command -v xdotool && command -v ffmpeg") != 0)
        GTEST_SKIP() << "xvfb-run, xdotool or ffmpeg missing";
    TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    std::ofstream(dir.file("drive.sh")) << driverScript(dir);
    // SDL's drivers keep allocations the leak checker cannot name; the screen is what is judged here.
    const std::string command = "HOME='" + dir.path() + "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                "timeout 180 xvfb-run -a -s '-screen 0 1024x768x24 -nolisten tcp' sh '" +
                                dir.file("drive.sh") + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);

    std::ifstream log(dir.file("game.log"));
    for (std::string line; std::getline(log, line);) EXPECT_FALSE(line.starts_with("renderer:")) << line;
    const std::optional<Picture> screen = Picture::load(dir.file("grab.png"));
    ASSERT_TRUE(screen) << "no screen grab";
    std::filesystem::copy_file(dir.file("grab.png"), std::string(CHALK_BINARY_DIR) + "/real-window-popup.png",
                               std::filesystem::copy_options::overwrite_existing);
    expectPopupWithFiveStars(*screen);
}

}  // namespace
}  // namespace chalk_test
