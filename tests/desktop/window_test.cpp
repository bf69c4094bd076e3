// The real window under a virtual X server: it must show the game and close cleanly.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int keepFd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Starts Xvfb on a free display and returns its number, or -1.
int startXvfb(pid_t& server) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                   {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

int waitExit(pid_t pid, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Share of the screen that is not black.
double litFraction(const std::string& png) {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shot);
        return 0;
    }
    int width = cairo_image_surface_get_width(shot), height = cairo_image_surface_get_height(shot);
    int stride = cairo_image_surface_get_stride(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    long lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if ((pixel & 0xffffff) > 0x101010) ++lit;
        }
    cairo_surface_destroy(shot);
    long area = static_cast<long>(width) * height;
    return area > 0 ? static_cast<double>(lit) / area : 0;
}

}  // namespace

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
        std::string grab = "ffmpeg -loglevel quiet -y -f x11grab -video_size 1024x768 -i " + displayName +
                           " -frames:v 1 " + shot + " >/dev/null 2>&1";
        if (system(grab.c_str()) == 0) lit = litFraction(shot);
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
