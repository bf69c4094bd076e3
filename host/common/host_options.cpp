/*
 * Turns a host's command line into an Options value and then applies that value to the engine.
 * Switches have to be taken out first, because parseOptions treats the argument after each option
 * name as its value and refuses a bare switch as unknown. Parsing stops at the first problem and
 * hands back its wording instead of options. Only configureEngine sets the directories, language
 * and random seed, all of them process-wide.
 */
#include "host/common/host_options.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits.h>
#include <system_error>

#include "engine/base/random.h"
#include "engine/files/file_system.h"
#include "engine/files/path_names.h"
#include "engine/system/device_language.h"
#include "host/common/asset_directory.h"

namespace host {

namespace {

// A side in pixels: digits only, no sign, at most what strtol reads.
bool parseSide(const std::string& text, long& side) {
    // The digit check comes first because strtol itself would skip leading spaces and accept a
    // sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    side = std::strtol(text.c_str(), nullptr, 10);
    // A number too long for a long still counts as a number: as LONG_MAX it fails the upper bound,
    // so the message speaks of the range, not the form.
    if (errno == ERANGE) side = LONG_MAX;
    return true;
}

// Kept apart because parseOptions words a different message for each failure.
enum class SizeReading { Fine, Malformed, OutOfBounds };

// Splits at the first 'x': "1024x768" gives 1024 and 768, while "1x2x3" leaves "2x3" as the
// height, which parseSide refuses. Width and height are written only on Fine, so a refused size
// leaves the defaults standing.
SizeReading parseSize(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    long w = 0, h = 0;
    if (cross == std::string::npos || !parseSide(text.substr(0, cross), w) || !parseSide(text.substr(cross + 1), h) ||
        w == 0 || h == 0)
        return SizeReading::Malformed;
    // Zero never gets this far: "0x768" is Malformed, "15x768" is OutOfBounds.
    if (w < kMinFrameSide || h < kMinFrameSide || w > kMaxFrameSide || h > kMaxFrameSide)
        return SizeReading::OutOfBounds;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return SizeReading::Fine;
}

// The whole text must be the number: "12a" stops at the 'a', so *end is not the terminator.
// 4294967295 passes and 4294967296 is over the limit. On false, seed is left as it was.
bool parseSeed(const std::string& text, uint32_t& seed) {
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value > UINT32_MAX) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

std::set<std::string> takeSwitches(std::vector<std::string>& args, const std::set<std::string>& names) {
    std::set<std::string> found;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (names.count(args[i])) {
            found.insert(args[i]);
        } else {
            rest.push_back(args[i]);
            // An option and its value are copied as a pair, so the value is never compared with
            // the names. With "--help" among them, "--lang --help" stays whole and "--help --lang
            // en" loses only its first word.
            if (i + 1 < args.size()) rest.push_back(args[++i]);
        }
    }
    args.swap(rest);
    return found;
}

// Arguments are read in pairs, name then value. An option given twice keeps its last value.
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
        // An empty folder would look to configureEngine like an option that was not given, and the
        // default would be used silently.
        if ((name == "--assets" || name == "--data") && value.empty()) {
            problem = name + " takes a folder, not an empty name";
            return std::nullopt;
        }
        if (name == "--assets") {
            options.assets = engine::fullPath(value);
            // Else every picture and sound would be missing, each logged on its own.
            std::error_code ignored;
            // The error_code overload does not throw; a path that cannot be examined counts as no
            // folder.
            if (!std::filesystem::is_directory(options.assets, ignored)) {
                problem = "--assets names no folder: \"" + value + "\"";
                return std::nullopt;
            }
        } else if (name == "--data") {
            options.data = engine::fullPath(value);
        } else if (name == "--lang") {
            options.lang = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--size") {
            const SizeReading size = parseSize(value, options.width, options.height);
            if (size == SizeReading::Malformed) {
                problem = "--size takes WxH in pixels, e.g. 1024x768, not \"" + value + "\"";
                return std::nullopt;
            }
            if (size == SizeReading::OutOfBounds) {
                problem = "--size takes sides from " + std::to_string(kMinFrameSide) + " to " +
                          std::to_string(kMaxFrameSide) + " pixels, not \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            // Only --seed is left here, since the check at the top of the loop let no other name
            // through.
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
    // Past a file-size limit a write then fails with EFBIG, reported like a
    // full disk, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    engine::FileSystem& files = engine::FileSystem::instance();
    files.setAssetDirectory(options.assets.empty() ? findAssetDirectory() : options.assets);
    if (!options.data.empty()) files.setWritableDirectory(options.data);
    engine::setDeviceLanguageCode(options.lang);
    // The seed is optional so that an explicit 0 is used as given, not mistaken for an absent one.
    engine::seedRandom(options.seed.value_or(defaultSeed));
}

}  // namespace host
