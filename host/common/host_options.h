#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {

struct Options {
    std::string assets;   // empty: found beside the executable
    std::string data;     // empty: the engine's default writable directory
    std::string lang;     // empty: from the environment's locale
    std::optional<uint32_t> seed;
    int width = 1024, height = 768;
    std::string script = "-";  // "-": standard input
};

// The frames the renderer can make: the race's half of the smallest is still a
// picture, and cairo's surfaces end at 32767 a side.
inline constexpr int kMinFrameSide = 16;
inline constexpr int kMaxFrameSide = 32767;

// The options both hosts take.
inline constexpr const char* kCommonUsage =
    "[--assets DIR] [--data DIR] [--size WxH (16 to 32767 each)] [--lang CODE] [--seed N]";

// What the options that mean the same in both hosts do, for their --help.
inline constexpr const char* kCommonOptionsHelp =
    "  --assets DIR  the game's pictures and sounds (default: the installed ones,\n"
    "                else those of the checkout the program was built from)\n"
    "  --data DIR    settings and saved drawings (default:\n"
    "                $XDG_DATA_HOME/chalkstudio, else ~/.local/share/chalkstudio)\n"
    "  --lang CODE   the language, e.g. en or fr (default: the locale's)\n";

// Takes the switches (options without a value) among `names` out of the
// arguments, wherever they stand, and says which were there. Every other
// option takes a value, so a value that reads like a switch stays with its
// option.
std::set<std::string> takeSwitches(std::vector<std::string>& args, const std::set<std::string>& names);

// The arguments after the program name; the problem on failure (an
// --assets that names no folder is one). Only the headless host reads a
// script.
std::optional<Options> parseOptions(const std::vector<std::string>& args, bool acceptsScript, std::string& problem);

// Points the engine at the options' directories, language and seed; a
// file-size limit makes writes fail rather than end the process.
void configureEngine(const Options& options, uint32_t defaultSeed);

}  // namespace host
