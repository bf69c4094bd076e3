// `cmake --install` into a fresh prefix gives a game that starts from there
// with its own assets, a menu entry with icons, and a manual page.
#include <cairo.h>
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

#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

// Installs the build once into a temporary prefix and checks the result from outside: the files in
// place, the command line's answers, and a real start with off-screen video. The suite's setup
// runs the install and keeps its log and outcome in static members, which the tests then share. A
// test that runs the game changes nothing the others look at, since its data and log go to a
// folder of their own under the prefix. The suite's teardown removes the prefix and everything in
// it.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard output of a command, and its exit status.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2. A command ended by a signal reports -1, as does a pipe
    // that could not be opened.
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = fs::temp_directory_path() / ("chalk-install-" + std::to_string(getpid()));
        fs::remove_all(prefix);
        int status = 0;
        std::string command = std::string("'") + CHALK_CMAKE + "' --install '" + CHALK_BINARY_DIR + "' --prefix '" +
                              prefix.string() + "' 2>&1";
        installLog = run(command, status);
        installed = status == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so a failed install
    // shows its own log instead of a string of missing files.
    void SetUp() override { ASSERT_TRUE(installed) << installLog; }

    static fs::path game() { return prefix / "bin" / "chalkstudio"; }

    // Static because GoogleTest builds a new fixture object for each test, while the install
    // happens once.
    static inline fs::path prefix;
    static inline std::string installLog;
    static inline bool installed = false;
};

TEST_F(Installed, PutsTheGameItsAssetsMenuEntryIconsAndManualInPlace) {
    EXPECT_EQ(access(game().c_str(), X_OK), 0);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/chalkstudio/splash_tulmora.png"));
    EXPECT_FALSE(fs::exists(prefix / "share/chalkstudio/chalkstudio_icon_48.png"));
    std::string entry = contents(prefix / "share/applications/chalkstudio.desktop");
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=chalkstudio", "Icon=chalkstudio"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    for (int size : {48, 64, 128, 256}) {
        std::string side = std::to_string(size);
        fs::path icon = prefix / "share/icons/hicolor" / (side + "x" + side) / "apps/chalkstudio.png";
        // cairo returns a surface object even when the file is missing or unreadable and reports
        // the error through its status, so the size queries and the destroy below are valid either
        // way.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(icon.c_str());
        EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << icon;
        EXPECT_EQ(cairo_image_surface_get_width(picture), size) << icon;
        EXPECT_EQ(cairo_image_surface_get_height(picture), size) << icon;
        cairo_surface_destroy(picture);
    }
    EXPECT_NE(contents(prefix / "share/man/man6/chalkstudio.6").find(".TH CHALKSTUDIO 6"), std::string::npos);
}

TEST_F(Installed, AnswersHelpAndVersionAndRefusesWhatItDoesNotKnow) {
    struct Case {
        const char* arguments;
        int status;
        const char* printed;
    };
    // run() captures standard output alone. The refusals add 2>&1 to catch their message wherever
    // it is printed, while help and version must reach standard output to pass.
    const Case cases[] = {
        {"--help", 0, "usage: chalkstudio [--fullscreen]"},
        {"--version", 0, "chalkstudio 1.0.10\n"},
        {"--seed 1 --help", 0, "usage: chalkstudio"},
        {"--bogus 2>&1", 2, "unknown option \"--bogus\""},
        {"--assets /no/such/chalk/assets 2>&1", 2, "--assets names no folder: \"/no/such/chalk/assets\""},
    };
    for (const Case& c : cases) {
        int status = 0;
        // Only the program's path is quoted, so the shell still splits the arguments and applies
        // the redirection.
        std::string out = run("'" + game().string() + "' " + c.arguments, status);
        EXPECT_EQ(status, c.status) << c.arguments;
        EXPECT_NE(out.find(c.printed), std::string::npos) << c.arguments << ":\n" << out;
    }
}

TEST_F(Installed, StartsHeadlessFromThePrefixWithItsOwnAssets) {
    fs::path dir = prefix / "home";
    fs::create_directories(dir / "data");
    fs::path log = dir / "game.log";
    // SDL's off-screen video: the real window host with no display.
    pid_t pid = window_driver::spawn(
        {game().string(), "--data", (dir / "data").string()},
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "HOME=" + dir.string(), "DISPLAY=",
         "ASAN_OPTIONS=detect_leaks=0"},
        -1, log.string());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The wait ends at the menu's log line or after 20 seconds; a timeout is not reported here but
    // by the check on the same text below.
    while (contents(log).find("mainScreenTrue") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGTERM);
    // An exit status of 0 after SIGTERM means the game shut down in its own time rather than being
    // killed by the signal.
    EXPECT_EQ(window_driver::waitExit(pid, 10), 0);
    std::string text = contents(log);
    // No --assets option was passed, so this line in the log shows that the game found the
    // installed folder by itself.
    EXPECT_NE(text.find("assets from " + (prefix / "share/chalkstudio").string()), std::string::npos) << text;
    EXPECT_NE(text.find("mainScreenTrue"), std::string::npos) << "the main menu never came:\n" << text;
    EXPECT_EQ(text.find("cannot read"), std::string::npos) << text;
}

}  // namespace
