#pragma once

#include <string>
#include <vector>

// The window's own switches, beside the options both hosts read.
struct DesktopSwitches {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
};

// Takes --help, --version and --fullscreen out of the arguments; what is left
// are the shared options (each of which takes a value, so a value that reads
// like a switch stays with its option).
DesktopSwitches takeDesktopSwitches(std::vector<std::string>& args);

// The text --help prints.
std::string desktopUsage();
