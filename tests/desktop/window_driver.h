#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs the real window under a virtual X server, for the window's tests.
namespace window_driver {

// Starts a program with extra environment entries; its output goes to
// `output` when one is named. The child keeps only `keepFd` of the parent's
// descriptors beyond the standard three.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int keepFd = -1,
            const std::string& output = "");

// Starts Xvfb with one screen of the given size; its display number, or -1.
int startXvfb(pid_t& server, const std::string& screen = "1024x768x24");

// The exit status, 128 for a signal, -1 (and a kill) when it did not end in time.
int waitExit(pid_t pid, double seconds);

// A screenshot of the display as a PNG at `png`; false when ffmpeg fails.
bool grab(const std::string& display, int width, int height, const std::string& png);

// Share of the picture that is not black.
double litFraction(const std::string& png);

// The columns from the first to the last one with a lit pixel; -1, -1 if none.
std::pair<int, int> litColumns(const std::string& png);

}  // namespace window_driver
