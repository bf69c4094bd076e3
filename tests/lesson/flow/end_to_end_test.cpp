// Whole lessons through the headless host: from the main menu's play button
// through the picker, a trace along the picture's checkpoints and Next through
// every step, to the popup with five stars, photographed for a look.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"

namespace {

namespace fs = std::filesystem;

struct HeadlessRun {
    int status = -1;
    std::vector<std::string> lines;

    std::string last(const std::string& prefix) const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->rfind(prefix, 0) == 0) return it->substr(prefix.size());
        }
        return "<missing>";
    }
};

// The host started in `workingDir` with these asset and writable directories,
// as given on its command line (relative ones are taken from `workingDir`).
HeadlessRun runHeadless(const fs::path& workingDir, const std::string& assets, const std::string& data,
                        const std::string& script) {
    const fs::path scriptFile = workingDir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = "cd '" + workingDir.string() + "' && '" + CHALK_BINARY_DIR +
                                "/host/chalkstudio-headless' --assets '" + assets + "' --data '" + data +
                                "' --lang en --seed 5 --script '" + scriptFile.string() + "' 2>/dev/null";
    HeadlessRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

HeadlessRun runHeadless(const fs::path& data, const std::string& script) {
    return runHeadless(data, std::string(CHALK_SOURCE_DIR) + "/assets", data.string(), script);
}

// Script lines speak surface pixels, origin top left; the game's points have it at the lower left.
class Script {
public:
    void wait(float seconds) { out_ << "wait " << seconds << '\n'; }
    void tap(float x, float y) {
        out_ << "down 0 " << x << ' ' << 768 - y << "\nframes 1\nup 0 " << x << ' ' << 768 - y << "\nframes 1\n";
    }
    void swipeLeft() {
        out_ << "drag 0 900 28 600 28 0.25\n";
        wait(0.4f);
    }
    // One finger along the points, in moves of at most 5 units, a frame each.
    void trace(const std::vector<std::pair<double, double>>& points) {
        double x = points.front().first, y = points.front().second;
        out_ << "down 0 " << x << ' ' << 768 - y << "\nframes 1\n";
        for (const auto& [nx, ny] : points) {
            const double d = std::hypot(nx - x, ny - y);
            const int steps = std::max(1, static_cast<int>(std::ceil(d / 5)));
            for (int i = 1; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                out_ << "move 0 " << x + (nx - x) * t << ' ' << 768 - (y + (ny - y) * t) << "\nframes 1\n";
            }
            x = nx;
            y = ny;
        }
        out_ << "up 0 " << x << ' ' << 768 - y << "\nframes 1\n";
    }
    void line(const std::string& text) { out_ << text << '\n'; }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// The five stars' centres on the popup, in design points.
constexpr float kStarX[] = {362, 437, 518, 595, 669};
constexpr float kStarY = 253;

// Does the shot show a gold star around the centre of star i?
bool goldStarAt(cairo_surface_t* shot, int i) {
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    const int cx = static_cast<int>(kStarX[i]), cy = static_cast<int>(768 - kStarY);
    int gold = 0;
    for (int y = cy - 4; y <= cy + 4; ++y) {
        for (int x = cx - 4; x <= cx + 4; ++x) {
            const uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            gold += r > 200 && g > 150 && b < 130;
        }
    }
    return gold >= 40;
}

struct Lesson {
    const char* name;
    int picture;
};

class EndToEnd : public ::testing::TestWithParam<Lesson> {};

TEST_P(EndToEnd, FromThePlayButtonToFiveStars) {
    const Lesson lesson = GetParam();
    const fs::path out = fs::path(CHALK_BINARY_DIR) / "test-output" / "lesson_flow" / lesson.name;
    fs::remove_all(out);
    fs::create_directories(out);
    const auto list = lessonPathList(lesson.picture);
    const LessonStepRow* row = lessonStepRow(lesson.picture);
    ASSERT_NE(row, nullptr);

    Script script;
    script.wait(4.8f);  // the splash, then the main menu's entrances
    script.tap(510, 242);
    script.wait(1.2f);
    script.line("dump");
    script.wait(2.2f);  // the picker's slide-in
    const int page = (lesson.picture - 1) / 4;
    for (int i = 0; i < page; ++i) script.swipeLeft();
    const float slotX[] = {280, 730, 280, 730};
    const float slotY[] = {530, 530, 230, 230};
    script.tap(slotX[(lesson.picture - 1) % 4], slotY[(lesson.picture - 1) % 4]);
    script.wait(1.2f);
    script.line("dump");
    script.wait(6.8f);  // the lesson's intro, until touches are on
    std::vector<std::pair<double, double>> points;
    for (const LessonPathPoint& p : list) points.emplace_back(p.x, p.y);
    script.trace(points);
    for (int step = 1; step <= row->steps; ++step) {
        script.tap(500, 420);  // a lift on the canvas offers Next
        script.tap(927, 394);
        script.wait(0.3f);
    }
    script.wait(1.6f);  // the popup grows and its stars pop in
    script.line("dump");
    const fs::path shot = out / "popup.png";
    script.line("shot " + shot.string());

    const HeadlessRun run = runHeadless(out, script.text());
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> scenes;
    for (const std::string& line : run.lines) {
        if (line.rfind("scene: ", 0) == 0) scenes.push_back(line.substr(7));
    }
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "LessonPicker");
    EXPECT_EQ(scenes[1], "LessonScreen");
    EXPECT_EQ(scenes[2], "LessonScreen");
    EXPECT_EQ(run.last("state: object_check="), std::to_string(lesson.picture));
    EXPECT_EQ(run.last("state: point="), std::to_string(list.size()));
    EXPECT_EQ(run.last("checkpoints:"), "");
    EXPECT_TRUE(fs::exists(out / "Image_save_photo.png"));

    cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(goldStarAt(picture, i)) << "star " << i + 1;
    cairo_surface_destroy(picture);
}

INSTANTIATE_TEST_SUITE_P(PictureClasses, EndToEnd,
                         ::testing::Values(Lesson{"candy_two_steps", 5}, Lesson{"apple_three_steps", 4},
                                           Lesson{"owl_nine_steps", 10}),
                         [](const ::testing::TestParamInfo<Lesson>& info) { return std::string(info.param.name); });

// Dark pixels of a shot within 4 pixels of design point (x, y).
int inkAround(cairo_surface_t* shot, double x, double y) {
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    const int cx = static_cast<int>(x), cy = static_cast<int>(768 - y);
    int ink = 0;
    for (int py = cy - 4; py <= cy + 4; ++py) {
        for (int px = cx - 4; px <= cx + 4; ++px) {
            const uint32_t argb = reinterpret_cast<const uint32_t*>(data + py * stride)[px];
            ink += ((argb >> 16) & 0xff) < 110 && ((argb >> 8) & 0xff) < 110 && (argb & 0xff) < 130;
        }
    }
    return ink;
}

// The whale's spout is traced with its body: the first step's guide shows
// it with checkpoints on it, a stroke along it takes them, and the whale
// played to its popup counts every one.
TEST(WhaleLesson, TracesTheSpoutWithTheBody) {
    constexpr int kWhale = 23;
    const fs::path out = fs::path(CHALK_BINARY_DIR) / "test-output" / "lesson_flow" / "whale_spout";
    fs::remove_all(out);
    fs::create_directories(out);
    const auto list = lessonPathList(kWhale);
    const LessonStepRow* row = lessonStepRow(kWhale);
    ASSERT_NE(row, nullptr);
    // The spout stands above the head, whose top is at 446.5; the tail,
    // as high, lies far behind it.
    std::vector<std::pair<double, double>> spout, rest;
    for (const LessonPathPoint& p : list) (p.y > 447.0 && p.x < 480.0 ? spout : rest).emplace_back(p.x, p.y);
    ASSERT_GE(spout.size(), 5u);

    Script script;
    script.wait(4.8f);
    script.tap(510, 242);
    script.wait(3.4f);
    for (int i = 0; i < (kWhale - 1) / 4; ++i) script.swipeLeft();
    script.tap(280, 230);
    // The first step's guide is fully shown from 6 s to 8 s into the lesson.
    script.wait(1.0f + 6.5f);
    const fs::path guide = out / "first_guide.png";
    script.line("shot " + guide.string());
    script.wait(0.8f);
    script.trace(spout);
    script.line("dump");
    script.trace(rest);
    for (int step = 1; step <= row->steps; ++step) {
        script.tap(500, 420);
        script.tap(927, 394);
        script.wait(0.3f);
    }
    script.wait(1.6f);
    script.line("dump");
    const fs::path popup = out / "popup.png";
    script.line("shot " + popup.string());

    const HeadlessRun run = runHeadless(out, script.text());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.last("state: object_check="), std::to_string(kWhale));

    cairo_surface_t* shown = cairo_image_surface_create_from_png(guide.c_str());
    ASSERT_EQ(cairo_surface_status(shown), CAIRO_STATUS_SUCCESS);
    for (const auto& [x, y] : spout) EXPECT_GT(inkAround(shown, x, y), 10) << "the guide at (" << x << ", " << y << ")";
    cairo_surface_destroy(shown);

    // The stroke along the spout took the spout's checkpoints and left the
    // body's (bar the one where the jet meets the head).
    std::string afterSpout;
    for (const std::string& line : run.lines) {
        if (line.rfind("checkpoints:", 0) == 0) {
            afterSpout = line.substr(12);
            break;
        }
    }
    std::istringstream left(afterSpout);
    std::vector<std::pair<double, double>> remaining;
    double x = 0, y = 0;
    char comma = 0;
    while (left >> x >> comma >> y) remaining.emplace_back(x, y);
    EXPECT_GE(remaining.size() + 1, rest.size());
    for (const auto& [sx, sy] : spout) {
        for (const auto& [rx, ry] : remaining) EXPECT_GT(std::hypot(rx - sx, ry - sy), 0.01) << "spout point left";
    }
    EXPECT_EQ(run.last("state: point="), std::to_string(list.size()));
    EXPECT_EQ(run.last("checkpoints:"), "");

    cairo_surface_t* picture = cairo_image_surface_create_from_png(popup.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(goldStarAt(picture, i)) << "star " << i + 1;
    cairo_surface_destroy(picture);
}

// With both directories given relative to where the host starts, the
// popup still finds this lesson's drawing in the writable directory.
TEST(EndToEndDirectories, RelativeAssetsAndDataStillShowTheDrawingOnThePopup) {
    const fs::path work = fs::path(CHALK_BINARY_DIR) / "test-output" / "lesson_flow" / "relative_directories";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string assets = fs::relative(fs::path(CHALK_SOURCE_DIR) / "assets", work).string();
    ASSERT_FALSE(assets.empty());
    ASSERT_NE(assets.front(), '/');

    Script script;
    script.wait(4.8f);
    script.tap(510, 242);
    script.wait(3.4f);
    script.swipeLeft();
    script.tap(280, 530);  // lesson 5, the candy: two steps
    script.wait(8.0f);
    script.trace({{300, 600}, {700, 600}});
    for (int step = 1; step <= 2; ++step) {
        script.tap(500, 420);
        script.tap(927, 394);
        script.wait(0.3f);
    }
    script.wait(1.6f);
    const fs::path shot = work / "popup.png";
    script.line("shot " + shot.string());

    const HeadlessRun run = runHeadless(work, assets, "d10", script.text());
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(fs::is_regular_file(work / "d10" / "Image_save_photo.png"));
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;

    // The stroke at window height 600 shows on the paper at 0.3 of its size,
    // about the paper's centre (530, 480): at height 480 + 0.3 (600 - 384).
    cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int ink = 0;
    for (int y = 768 - 549; y <= 768 - 541; ++y) {
        for (int x = 500; x <= 560; ++x) {
            const uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            ink += std::abs(r - 62) < 40 && std::abs(g - 141) < 40 && std::abs(b - 167) < 40;
        }
    }
    cairo_surface_destroy(picture);
    EXPECT_GT(ink, 20) << "the drawing on the paper";
}

}  // namespace
