#pragma once

#include <cstdint>
#include <optional>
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

// The arguments after the program name; the problem on failure. Only the
// headless host reads a script.
std::optional<Options> parseOptions(const std::vector<std::string>& args, bool acceptsScript, std::string& problem);

// Points the engine at the options' directories, language and seed; a
// file-size limit makes writes fail rather than end the process.
void configureEngine(const Options& options, uint32_t defaultSeed);

}  // namespace host
