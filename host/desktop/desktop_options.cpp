/*
 * Splits the window's own switches from the command line and words the help text. main takes the
 * switches first, because host::parseOptions then reads the same vector without them.
 */
#include "host/desktop/desktop_options.h"

#include "host/common/host_options.h"

DesktopSwitches takeDesktopSwitches(std::vector<std::string>& args) {
    // The result is a set, so a switch given twice counts once, and one not given leaves its field
    // false.
    const std::set<std::string> found = host::takeSwitches(args, {"--help", "--version", "--fullscreen"});
    DesktopSwitches switches;
    switches.help = found.count("--help") > 0;
    switches.version = found.count("--version") > 0;
    switches.fullscreen = found.count("--fullscreen") > 0;
    return switches;
}

std::string desktopUsage() {
    // The text ends in its own newline; main prints it as it is, to stdout for --help and to
    // stderr after a bad option.
    return std::string("usage: chalkstudio [--fullscreen] ") + host::kCommonUsage +
           "\n"
           "       chalkstudio --help | --version\n"
           "\n"
           "A step-by-step drawing game for young children.\n"
           "\n"
           "  --fullscreen  start full screen (F11 switches between full screen and a window)\n" +
           host::kCommonOptionsHelp +
           "  --size WxH    the window's size in pixels (default: 1024x768)\n"
           "  --seed N      replay one sequence of the game's random choices\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Escape or Backspace goes back, as a phone's back key does.\n";
}
