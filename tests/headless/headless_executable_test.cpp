/*
 * Runs the headless game as a separate process through the shell and judges it by exit status and
 * printed lines. Each test has a directory of its own for the script, the saved data and the
 * captured output. Whether there is a program to run is settled at compile time by
 * CHALK_HEADLESS_EXE; without it SetUp skips the tests, which still compile.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 unless the program exits by itself, so a crash cannot pass for an exit code.
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// Keeps spaces and other special characters from the shell. The text must hold no single quote
// itself.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class HeadlessExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef CHALK_HEADLESS_EXE
        GTEST_SKIP() << "this build has no chalkstudio-headless";
#endif
        dir = fs::path(CHALK_BINARY_DIR) / "test-output" / "headless-exe" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Settings saved by an earlier run would otherwise change what the game does at launch.
        // The directory stays after the test for inspection.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the real game; the script comes on standard input.
    Outcome run(const std::string& script) {
#ifdef CHALK_HEADLESS_EXE
        std::ofstream(dir / "script.txt") << script;
        std::string command = quoted(CHALK_HEADLESS_EXE) + " --assets " + quoted(CHALK_SOURCE_DIR "/assets") +
                              " --data " + quoted((dir / "data").string()) + " --lang en --script - < " +
                              quoted((dir / "script.txt").string()) + " > " + quoted((dir / "out.txt").string()) +
                              " 2> " + quoted((dir / "err.txt").string());
        Outcome outcome;
        int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code: an exit with 2 arrives as 512 on
        // Linux and is unpacked to 2 here.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = linesOf((dir / "out.txt").string());
        std::ifstream err(dir / "err.txt");
        outcome.err.assign(std::istreambuf_iterator<char>(err), {});
        return outcome;
#else
        (void)script;
        return {};
#endif
    }

    fs::path dir;
};

// Picks the scene names in printed order, repeats included: "scene: MainMenu" gives "MainMenu",
// the prefix being 7 characters long.
std::vector<std::string> scenes(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind("scene: ", 0) == 0) found.push_back(line.substr(7));
    return found;
}

}  // namespace

TEST_F(HeadlessExecutableTest, ABadLineExitsWithStatusTwoNamingTheLine) {
    Outcome outcome = run("wait 1\nfrmes 3\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "chalkstudio-headless: script line 2: unknown command \"frmes\"\n");
    // The first line of the script is valid, yet nothing may be printed for it either.
    EXPECT_TRUE(outcome.out.empty());
}

TEST_F(HeadlessExecutableTest, TheSplashScreenHandsOverToTheMainMenuAfterTwoSeconds) {
    // The two dumps fall at 1.9 and 2.1 seconds, one on each side of the handover.
    Outcome outcome = run("wait 1.9\ndump\nwait 0.2\ndump\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(scenes(outcome.out), (std::vector<std::string>{"SplashScreen", "MainMenu"}));
    EXPECT_NE(std::find(outcome.out.begin(), outcome.out.end(), "audio: music play \"MAIN SCREEN.mp3\" loop=1"),
              outcome.out.end());
}

TEST_F(HeadlessExecutableTest, AFileSizeLimitIsAFailedWriteNotAKill) {
#ifdef CHALK_HEADLESS_EXE
    // No file may grow at all: the first launch's settings cannot be written.
    // Output goes through a pipe, which the limit does not cover.
    std::ofstream(dir / "script.txt") << "wait 1\n";
    // The parentheses keep the limit in a subshell, away from the test and from `cat`, which
    // writes out.txt. A pipeline returns the status of its last command, so the game's own is
    // echoed as the last line.
    const std::string command = "(ulimit -f 0; " + quoted(CHALK_HEADLESS_EXE) + " --assets " +
                                quoted(CHALK_SOURCE_DIR "/assets") + " --data " + quoted((dir / "data").string()) +
                                " --lang en --script " + quoted((dir / "script.txt").string()) +
                                "; echo \"status $?\") 2>&1 | cat > " + quoted((dir / "out.txt").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> lines = linesOf((dir / "out.txt").string());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "status 0");
    // The message must come from the failed write itself. Had the size signal killed the game, the
    // shell would have reported a status above 128 instead of 0.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("log: files: cannot write") == 0 && line.find("File too large") != std::string::npos;
    }));
#endif
}
