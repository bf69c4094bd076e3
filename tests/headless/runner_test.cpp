/*
 * Runs the headless host inside the test process on short scripts and checks its exit status, its
 * printed lines, its error text and what the stub game wrote down. Most tests go through the
 * fixture's run(), which saves the script to a file and calls the host with a data folder of the
 * test's own; a few call the host directly because their arguments must stand exactly as given.
 * The status expected is 0 for a clean run, 1 when a shot failed and 2 when the options or the
 * script are refused. Output is replaced on each run, while the record carries over between runs
 * of one test.
 */
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/runner.h"
#include "stub_game.h"

namespace fs = std::filesystem;

namespace {

// The closing newline adds no empty line: "a\nb\n" gives two entries. Empty text gives an empty
// list, on which at(0) throws and fails the test.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Matches a whole line, not a part of one, so extra text before or after the expected words counts
// as missing.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// GoogleTest builds a new fixture for each test, so the record starts empty there, but a second
// run() in the same test adds to its lists.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test name, so tests do not meet each other's files. It is emptied before
        // the test rather than after, which leaves the output in place to look at.
        dir = fs::path(CHALK_BINARY_DIR) / "test-output" / "headless" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the host with the stub game on a script; extra options go first.
    int run(const std::string& script, std::vector<std::string> options = {}) {
        fs::path file = dir / "script.txt";
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the host opens it.
        std::ofstream(file) << script;
        // The data folder lies inside the test's own folder and is kept between runs of one test.
        options.insert(options.end(), {"--data", (dir / "data").string(), "--script", file.string()});
        std::ostringstream outText, errText;
        int status = headless::runHeadless(options, stub_game::entries(record), outText, errText);
        out = linesOf(outText.str());
        err = errText.str();
        return status;
    }

    fs::path dir;
    stub_game::Record record;
    std::vector<std::string> out;
    std::string err;
};

}  // namespace

// The blank line counts, which makes the faulty line the third. The good "wait 1" before it does
// not run either: the whole script is checked before the game gets even its load call.
TEST_F(HeadlessRunnerTest, ABadScriptLineStopsBeforeAnythingRuns) {
    EXPECT_EQ(run("wait 1\n\ndown 0 1\nwait 1\n"), 2);
    EXPECT_EQ(err, "chalkstudio-headless: script line 3: expected \"down ID X Y\" (3 values), got 2\n");
    EXPECT_TRUE(record.calls.empty());
    EXPECT_TRUE(out.empty());
}

TEST_F(HeadlessRunnerTest, BadOptionsStopWithTheUsage) {
    struct Case {
        std::vector<std::string> options;
        std::string problem;
    };
    // Text that is not WxH and a size out of range get different messages. Both sides must be in
    // range, so 1024x15 is refused, and a number too big for 32 bits is reported as out of range
    // instead of wrapping round.
    const std::vector<Case> cases = {
        {{"--size", "800"}, "--size takes WxH in pixels, e.g. 1024x768, not \"800\""},
        {{"--size", "0x600"}, "--size takes WxH in pixels, e.g. 1024x768, not \"0x600\""},
        {{"--size", "1x1"}, "--size takes sides from 16 to 32767 pixels, not \"1x1\""},
        {{"--size", "2x2"}, "--size takes sides from 16 to 32767 pixels, not \"2x2\""},
        {{"--size", "1024x15"}, "--size takes sides from 16 to 32767 pixels, not \"1024x15\""},
        {{"--size", "32768x768"}, "--size takes sides from 16 to 32767 pixels, not \"32768x768\""},
        {{"--size", "1024x99999999999"}, "--size takes sides from 16 to 32767 pixels, not \"1024x99999999999\""},
        {{"--seed", "-3"}, "--seed takes a whole number from 0 to 4294967295, not \"-3\""},
        {{"--colour", "red"}, "unknown option \"--colour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(run("wait 1\n", c.options), 2);
        // The reason comes first and the usage after it.
        EXPECT_EQ(linesOf(err).at(0), "chalkstudio-headless: " + c.problem);
        EXPECT_NE(err.find("usage: chalkstudio-headless"), std::string::npos);
        EXPECT_NE(err.find("--size WxH (16 to 32767 each)"), std::string::npos);
    }
    std::ostringstream sink;
    // Called directly because run() would append --data, and --lang would then no longer be the
    // last argument.
    EXPECT_EQ(headless::runHeadless({"--lang"}, stub_game::entries(record), sink, sink), 2);
    EXPECT_NE(sink.str().find("--lang needs a value"), std::string::npos);
    EXPECT_EQ(headless::runHeadless({"--script", (dir / "missing.txt").string()}, stub_game::entries(record), sink, sink),
              2);
    EXPECT_NE(sink.str().find("cannot read the script"), std::string::npos);
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(HeadlessRunnerTest, AScriptThatCannotBeReadStopsWithStatusTwoAndWhy) {
    struct Case {
        std::string source;
        std::string problem;
    };
    // A directory and a missing file each give the system's own reason. /dev/zero never ends and
    // holds no newline, so only the limit on a line's length stops the reading.
    const std::vector<Case> cases = {
        {dir.string(), "cannot read the script " + dir.string() + ": Is a directory"},
        {(dir / "missing.txt").string(), "cannot read the script " + (dir / "missing.txt").string() +
                                             ": No such file or directory"},
        {"/dev/zero", "script line 1: line longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::ostringstream sink, errors;
        EXPECT_EQ(headless::runHeadless({"--script", c.source}, stub_game::entries(record), sink, errors), 2);
        EXPECT_EQ(errors.str(), "chalkstudio-headless: " + c.problem + "\n");
        EXPECT_TRUE(record.calls.empty());
    }
}

TEST_F(HeadlessRunnerTest, TheHostsCallsReachTheGameInScriptOrder) {
    // The size option shapes the first start. The surface command brings a second start with the
    // new size, without another load.
    EXPECT_EQ(run("banner 0.1\nadavailable\npause\nresume\nsurface 640 480\nadshown\n", {"--size", "800x600"}), 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"load", "start 800x600", "banner 0.1", "adavailable", "pause",
                                                      "resume", "start 640x480", "adshown"}));
}

TEST_F(HeadlessRunnerTest, WhatTheGameDoesIsPrintedOneLineEach) {
    // The script has no wait after adshown, so the request is still open when the last command is
    // done.
    EXPECT_EQ(run("adavailable\nadshown\n"), 0);
    EXPECT_TRUE(hasLine(out, "log: ad is available"));
    EXPECT_TRUE(hasLine(out, "messagebox: Ads: an ad"));
    EXPECT_TRUE(hasLine(out, "java: com/example/Host.say (Ljava/lang/String;)V hello there"));
    EXPECT_TRUE(hasLine(out, "audio: effect \"stub effect.mp3\""));
    EXPECT_TRUE(hasLine(out, "http: " + stub_game::unreachableUrl()));
    // The request in flight at the end was waited for and its completion ran.
    EXPECT_EQ(record.completions, std::vector<std::string>{"done"});
    EXPECT_TRUE(hasLine(out, "log: request finished"));
}

TEST_F(HeadlessRunnerTest, TouchesAreDeliveredAtTheNextFrameInDesignUnits) {
    // The 800x600 window maps onto 1024x768 design units, a factor of 1.28, with y counted from
    // the bottom: 400,150 becomes 512 and 768 - 192 = 576. The down and the move arrive as two
    // touches though one frame delivers both. The up is delivered though no frame command follows
    // it, and the cancel leaves no record because finger 5 was not down.
    EXPECT_EQ(run("down 0 400 150\nmove 0 200 300\nframes 1\nup 0 800 600\ncancel 5 1 1\n", {"--size", "800x600"}), 0);
    EXPECT_EQ(record.touches, (std::vector<std::string>{"began 0 512,576", "moved 0 256,384", "ended 0 1024,0"}));
}

TEST_F(HeadlessRunnerTest, DragMovesOncePerFrameAlongTheLine) {
    // At sixty frames a second 0.05 seconds are three frames, so each move covers a third of the
    // way. With the default size one pixel is one design unit, and y 768 is the bottom edge, 0.
    EXPECT_EQ(run("drag 2 0 768 100 668 0.05\ndump\n"), 0);
    EXPECT_EQ(record.touches, (std::vector<std::string>{"began 2 0,0", "moved 2 33.3333,33.3333",
                                                        "moved 2 66.6667,66.6667", "moved 2 100,100", "ended 2 100,100"}));
    EXPECT_EQ(record.framesAtDump, 5u);  // down, three moves, up
}

TEST_F(HeadlessRunnerTest, WaitRunsSixtyFramesASecondAndPauseHoldsTheClock) {
    // The first wait gives 90 frames and the last command 2. The second spent while paused adds
    // none, yet the back key pressed during the pause still reaches the game.
    EXPECT_EQ(run("wait 1.5\ndump\npause\nwait 1\nback\nresume\nframes 2\ndump\n"), 0);
    EXPECT_EQ(record.framesAtDump, 92u);
    EXPECT_EQ(record.backKeys, 1);
}

TEST_F(HeadlessRunnerTest, ABadFrameStepStopsWithTheUsage) {
    // Steps near 0 would make a scripted second endless.
    for (std::string value : {"0", "-0.01", "1.5", "0.05:0.004", "soon", "0.01:", ":0.01", "0.01:0.02:0.03", "1e-300",
                              "0.00001", "0.0009", "0.00001:0.01"}) {
        // Each end of a range is checked by itself, so 0.00001:0.01 fails on its lower end alone,
        // and 0.05:0.004 fails because its ends are in the wrong order.
        SCOPED_TRACE(value);
        EXPECT_EQ(run("wait 1\n", {"--frame-step", value}), 2);
        EXPECT_EQ(linesOf(err).at(0), "chalkstudio-headless: --frame-step takes seconds S or MIN:MAX, each from 0.001 "
                                      "to 1, e.g. 0.004:0.05, not \"" + value + "\"");
        EXPECT_NE(err.find("[--frame-step S|MIN:MAX]"), std::string::npos);
    }
    std::ostringstream sink;
    EXPECT_EQ(headless::runHeadless({"--frame-step"}, stub_game::entries(record), sink, sink), 2);
    EXPECT_EQ(linesOf(sink.str()).at(0), "chalkstudio-headless: --frame-step needs a value");
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(HeadlessRunnerTest, TheShortestFrameStepStillRuns) {
    // 0.01 / 0.001 is exactly 10 frames; rounding in the summed steps must not add or drop one.
    EXPECT_EQ(run("wait 0.01\ndump\n", {"--frame-step", "0.001"}), 0);
    EXPECT_EQ(record.framesAtDump, 10u);
}

// Asked wherever they stand, even after a bad option; nothing runs.
TEST_F(HeadlessRunnerTest, HelpAndVersionAnswerAndExitWithZero) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{"--help"},
         {"usage: chalkstudio-headless [--assets DIR]", "[--frame-step S|MIN:MAX] [--script FILE|-]",
          "$XDG_DATA_HOME/chalkstudio, else ~/.local/share/chalkstudio", "  --frame-step S|MIN:MAX\n",
          "  wait SECONDS ", "  drag ID X1 Y1 X2 Y2 SECONDS ", "  surface W H ", "  shot PATH ", "  dump ",
          "Exit status: 0"}},
        {{"--seed", "3", "--help", "--bogus"}, {"usage: chalkstudio-headless"}},
        {{"--version"}, {"chalkstudio-headless 1."}},
    };
    for (const Case& c : cases) {
        std::ostringstream outText, errText;
        EXPECT_EQ(headless::runHeadless(c.args, stub_game::entries(record), outText, errText), 0) << c.args[0];
        for (const std::string& part : c.printed) EXPECT_NE(outText.str().find(part), std::string::npos) << part;
        // Help and version are answers, not errors, so they go to the output stream.
        EXPECT_EQ(errText.str(), "");
    }
    EXPECT_TRUE(record.calls.empty());
}

// Whatever the frames' length, wait counts game time and frames count frames.
TEST_F(HeadlessRunnerTest, WaitIsGameTimeAndFramesAreFramesAtAnyFrameStep) {
    // One second at 0.025 is 40 frames, and 3 more make 43, or 43 * 0.025 = 1.075 seconds. The
    // second dump overwrites what the first one recorded.
    EXPECT_EQ(run("wait 1\ndump\nframes 3\ndump\n", {"--frame-step", "0.025"}), 0);
    EXPECT_EQ(record.framesAtDump, 43u);
    EXPECT_NEAR(record.timeAtDump, 1.075, 1e-4);

    EXPECT_EQ(run("wait 2\ndump\n", {"--frame-step", "0.004:0.05", "--seed", "7"}), 0);
    // The tolerance is half the longest step, 0.05 / 2: a wait ends on a frame boundary, so it can
    // miss the asked time by a little either way. Time counts from 0 again in each run.
    EXPECT_NEAR(record.timeAtDump, 2, 0.025);
    unsigned long frames = record.framesAtDump;
    double time = record.timeAtDump;
    // Steps drawn from the whole range: neither all short nor all long.
    EXPECT_GT(frames, 2 / 0.05);
    EXPECT_LT(frames, 2 / 0.004);

    // The same seed replays the same frames; another seed gives others.
    EXPECT_EQ(run("wait 2\ndump\n", {"--frame-step", "0.004:0.05", "--seed", "7"}), 0);
    EXPECT_EQ(record.framesAtDump, frames);
    // Compared exactly, without a tolerance, because the same steps added in the same order give
    // the same sum.
    EXPECT_EQ(record.timeAtDump, time);
    // The time is compared and not the frame count, as two seeds could well give equally many
    // frames.
    EXPECT_EQ(run("wait 2\ndump\n", {"--frame-step", "0.004:0.05", "--seed", "8"}), 0);
    EXPECT_NE(record.timeAtDump, time);
}

// Whatever the frames' lengths, and a drag's time a whole number of them or
// not, its last move reaches the end of the line.
TEST_F(HeadlessRunnerTest, DragOnAnyFramesStillEndsWhereItWasSent) {
    struct Case {
        std::vector<std::string> options;
        std::string seconds;
    };
    // At sixty frames a second 0.04 seconds are 2.4 frames and 0.3 are 18; 0.11 at a step of 0.025
    // is 4.4. The seeded cases below add uneven frames.
    std::vector<Case> cases = {{{}, "0.04"}, {{}, "0.3"}, {{"--frame-step", "0.025"}, "0.11"}};
    for (int seed = 1; seed <= 12; ++seed)
        cases.push_back({{"--frame-step", "0.004:0.05", "--seed", std::to_string(seed)}, "0.3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options) + " " + c.seconds);
        // Touches pile up over runs, so without this reset front() would still show the first
        // case's touch.
        record = {};
        EXPECT_EQ(run("drag 2 0 768 100 668 " + c.seconds + "\n", c.options), 0);
        // Guards the indexing below: size() - 2 would wrap round on a shorter list.
        ASSERT_GE(record.touches.size(), 3u);
        EXPECT_EQ(record.touches.front(), "began 2 0,0");
        EXPECT_EQ(record.touches[record.touches.size() - 2], "moved 2 100,100");
        EXPECT_EQ(record.touches.back(), "ended 2 100,100");
    }
}

TEST_F(HeadlessRunnerTest, DumpNamesTheRunningScreenThenTheGamesState) {
    EXPECT_EQ(run("frames 1\ndump\n"), 0);
    // Compares the entire output, so any further line printed would fail the test too.
    EXPECT_EQ(out, (std::vector<std::string>{"scene: StubScreen", "state: frames=1", "setting: stub=1"}));
}

TEST_F(HeadlessRunnerTest, ShotWritesTheFrameAsPng) {
    fs::path picture = dir / "frame.png";
    EXPECT_EQ(run("frames 1\nshot " + picture.string() + "\n", {"--size", "320x200"}), 0);
    // Cairo reports a failed read through the surface's status and not by a null pointer, hence
    // the check before the size is read. The picture has the window's size, not that of the design
    // units.
    cairo_surface_t* image = cairo_image_surface_create_from_png(picture.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 320);
    EXPECT_EQ(cairo_image_surface_get_height(image), 200);
    cairo_surface_destroy(image);
}

TEST_F(HeadlessRunnerTest, AShotThatCannotBeWrittenFailsTheRunButNotTheScript) {
    // Two shots fail for different reasons, one before the first frame and one for a folder that
    // does not exist. Each is reported with its script line, and the status is 1, not 2, because
    // the script itself was accepted and ran to its end.
    EXPECT_EQ(run("shot " + (dir / "early.png").string() + "\nframes 1\nshot /no/such/dir/x.png\nback\n"), 1);
    EXPECT_NE(err.find("script line 1: shot " + (dir / "early.png").string() + ": no frame has been drawn yet"),
              std::string::npos);
    EXPECT_NE(err.find("script line 3: shot /no/such/dir/x.png: cannot be written"), std::string::npos);
    EXPECT_EQ(record.backKeys, 1);  // the rest ran, input queued at the end was delivered
}
