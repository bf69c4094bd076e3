/*
 * Separates the window's own switches from the shared options, which stay in `args` in their
 * order, and holds the help text.
 */
#include "host/desktop/desktop_options.h"

#include "host/common/host_options.h"

DesktopSwitches takeDesktopSwitches(std::vector<std::string>& args) {
    DesktopSwitches switches;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            switches.help = true;
        } else if (arg == "--version") {
            switches.version = true;
        } else if (arg == "--fullscreen") {
            switches.fullscreen = true;
        } else {
            // Anything else is taken for an option with a value, so the argument after it moves
            // along unread. A last option without a value goes through alone, for parseOptions to
            // report.
            rest.push_back(arg);
            if (i + 1 < args.size()) rest.push_back(args[++i]);
        }
    }
    // Replaced only after the loop, because `arg` refers into the old vector while it runs.
    args.swap(rest);
    return switches;
}

std::string desktopUsage() {
    // The defaults are written out by hand: 1024x768 repeats the one in Options and must change
    // with it.
    return std::string("usage: chalkstudio [--fullscreen] ") + host::kCommonUsage +
           "\n"
           "       chalkstudio --help | --version\n"
           "\n"
           "A step-by-step drawing game for young children.\n"
           "\n"
           "  --fullscreen  start full screen (F11 switches between full screen and a window)\n"
           "  --assets DIR  the game's pictures and sounds (default: the installed ones)\n"
           "  --data DIR    settings and saved pictures (default: ~/.local/share/chalkstudio)\n"
           "  --size WxH    the window's size in pixels (default: 1024x768)\n"
           "  --lang CODE   the language, e.g. en or fr (default: the locale's)\n"
           "  --seed N      replay one sequence of the game's random choices\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Escape or Backspace goes back, as a phone's back key does.\n";
}
