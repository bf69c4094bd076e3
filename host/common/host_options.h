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

// The options both hosts take: "[--assets DIR] [--data DIR] [--size WxH] [--lang CODE] [--seed N]".
inline constexpr const char* kCommonUsage = "[--assets DIR] [--data DIR] [--size WxH] [--lang CODE] [--seed N]";

// The arguments after the program name; the problem on failure. Only the
// headless host reads a script.
std::optional<Options> parseOptions(const std::vector<std::string>& args, bool acceptsScript, std::string& problem);

// Points the engine at the options' directories, language and seed.
void configureEngine(const Options& options, uint32_t defaultSeed);

}  // namespace host
