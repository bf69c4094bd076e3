#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

struct Options {
    std::string assets;   // empty: found beside the executable
    std::string data;     // empty: the engine's default writable directory
    std::string lang;     // empty: from the environment's locale
    std::optional<uint32_t> seed;
    int width = 1024, height = 768;
    std::string script = "-";  // "-": standard input
};

inline constexpr const char* kUsage =
    "usage: chalkstudio-headless [--assets DIR] [--data DIR] [--size WxH] [--lang CODE] [--seed N] "
    "[--script FILE|-]";

// The arguments after the program name; the problem on failure.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& problem);

// The checkout's or the installation's assets, near the executable.
std::string findAssetDirectory();

}  // namespace headless
