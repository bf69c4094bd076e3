#include "host/desktop/display_check.h"

#include <strings.h>

#include <sstream>

namespace {

// SDL's drivers that show nothing on any screen.
bool drawsNowhere(const std::string& driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (strcasecmp(driver.c_str(), name) == 0) return true;
    return false;
}

// SDL matches the names it is given without regard to case.
bool named(const std::string& driver, const char* requested) {
    if (!requested) return false;
    std::istringstream names(requested);
    for (std::string name; std::getline(names, name, ',');)
        if (strcasecmp(name.c_str(), driver.c_str()) == 0) return true;
    return false;
}

}  // namespace

std::optional<std::string> noDisplayProblem(const std::string& driver, const char* requested) {
    if (!drawsNowhere(driver) || named(driver, requested)) return std::nullopt;
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY reach none); "
           "SDL_VIDEODRIVER=offscreen runs the game unseen";
}
