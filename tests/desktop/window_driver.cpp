/*
 * Starts and stops the programs the window tests need and measures the screenshots they take.
 * startXvfb launches the X server through spawn and returns its display number, which the caller
 * passes to the game's environment and to grab. litFraction and litColumns then read the PNG that
 * grab wrote, both through one pixel walk. The caller owns every process started here and ends it
 * with a signal followed by waitExit, which also collects its status.
 */
#include "window_driver.h"

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

namespace window_driver {

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int keepFd,
            const std::string& output) {
    pid_t pid = fork();
    // The parent leaves here, with -1 if the fork failed; everything below runs in the child.
    if (pid != 0) return pid;
    // putenv keeps the pointer rather than a copy. That holds here because the child's strings
    // live until execvp passes the environment on.
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    if (!output.empty()) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
    }
    // The log file is already on descriptors 1 and 2 by now, so closing from 3 upwards does not
    // cut off the output.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if the program could not be started. _exit skips the exit handlers and buffered
    // output inherited from the test process; 127 is what a shell reports for a command it cannot
    // find.
    _exit(127);
}

int startXvfb(pid_t& server, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // With -displayfd the server picks a free display itself and writes its number and a newline
    // once it is ready, so the read below also waits for startup.
    server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {},
                   fds[1]);
    // While the parent held this end open, a server that died early would never bring the read to
    // end of file.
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
    // SIGKILL cannot be ignored, so the blocking wait that follows ends and leaves no zombie
    // process.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool grab(const std::string& display, int width, int height, const std::string& png) {
    std::string command = "ffmpeg -loglevel quiet -y -f x11grab -video_size " + std::to_string(width) + "x" +
                          std::to_string(height) + " -i " + display + " -frames:v 1 " + png + " >/dev/null 2>&1";
    return system(command.c_str()) == 0;
}

namespace {

// Calls `pixel(x, y, lit)` for every pixel of the PNG; false if it cannot be read.
bool eachPixel(const std::string& png, const std::function<void(int, int, bool)>& pixel, int& width, int& height) {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shot);
        return false;
    }
    width = cairo_image_surface_get_width(shot);
    height = cairo_image_surface_get_height(shot);
    int stride = cairo_image_surface_get_stride(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stride bytes apart, which may be more than four times the width. The mask
            // drops the top byte, which holds alpha or is unused.
            uint32_t value = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            pixel(x, y, (value & 0xffffff) > 0x101010);
        }
    cairo_surface_destroy(shot);
    return true;
}

}  // namespace

double litFraction(const std::string& png) {
    long lit = 0;
    int width = 0, height = 0;
    // An unreadable screenshot counts as fully dark, so a caller that polls simply tries again.
    if (!eachPixel(png, [&lit](int, int, bool on) { lit += on ? 1 : 0; }, width, height)) return 0;
    long area = static_cast<long>(width) * height;
    return area > 0 ? static_cast<double>(lit) / area : 0;
}

std::pair<int, int> litColumns(const std::string& png) {
    int first = -1, last = -1, width = 0, height = 0;
    // The walk goes row by row, so the leftmost column may turn up in a later row; hence the
    // comparison for both edges. If the file cannot be read, the lambda never runs and both stay
    // -1.
    eachPixel(
        png,
        [&](int x, int, bool on) {
            if (!on) return;
            if (first < 0 || x < first) first = x;
            if (x > last) last = x;
        },
        width, height);
    return {first, last};
}

}  // namespace window_driver
