#include "host/common/host_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits.h>

#include "engine/base/random.h"
#include "engine/files/file_system.h"
#include "engine/system/device_language.h"
#include "host/common/asset_directory.h"

namespace host {

namespace {

bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

bool parseSeed(const std::string& text, uint32_t& seed) {
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value > UINT32_MAX) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

// A directory given relative to where the host starts, held from then on as
// a full path: the game takes relative names for assets.
std::string fullPath(const std::string& directory) {
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(directory, ignored);
    return directory.empty() || full.empty() ? directory : full.string();
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, bool acceptsScript, std::string& problem) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name != "--assets" && name != "--data" && name != "--size" && name != "--lang" && name != "--seed" &&
            (name != "--script" || !acceptsScript)) {
            problem = "unknown option \"" + name + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            problem = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (name == "--assets") {
            options.assets = fullPath(value);
        } else if (name == "--data") {
            options.data = fullPath(value);
        } else if (name == "--lang") {
            options.lang = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                problem = "--size takes WxH in pixels, e.g. 1024x768, not \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            uint32_t seed = 0;
            if (!parseSeed(value, seed)) {
                problem = "--seed takes a whole number from 0 to 4294967295, not \"" + value + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        }
    }
    return options;
}

}  // namespace host

namespace host {

void configureEngine(const Options& options, uint32_t defaultSeed) {
    engine::FileSystem& files = engine::FileSystem::instance();
    files.setAssetDirectory(options.assets.empty() ? findAssetDirectory() : options.assets);
    if (!options.data.empty()) files.setWritableDirectory(options.data);
    engine::setDeviceLanguageCode(options.lang);
    engine::seedRandom(options.seed.value_or(defaultSeed));
}

}  // namespace host
