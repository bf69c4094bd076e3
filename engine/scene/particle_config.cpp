/*
 * Fills a particle system's Config from a property-list dictionary. The loader resolves the file,
 * parses it and checks that its root is a dictionary, then passes every number through
 * checkedNumber before it reaches a field. Fields are written only when their key gives a usable
 * value, so whatever the caller's Config held beforehand serves as the defaults. All failing exits
 * come before the first write, so a false result leaves the Config as it was.
 */
#include "engine/scene/particle_config.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/plist/load_property_list.h"

namespace engine {

namespace {

using Config = ParticleSystem::Config;

// Both ends are inclusive. lowest must not be above highest, because std::clamp requires it.
struct Range {
    double lowest, highest;
};

// The ranges of docs/particles.md: wide enough for any effect the game shows,
// narrow enough that no frame emits, moves or draws without end.
constexpr Range kCountRange{0, kMaxParticlesLimit};
// A rate of 0 is allowed: ParticleSystem::update emits nothing unless the rate is above 0.
constexpr Range kRateRange{0, 10000};
constexpr Range kTimeRange{0, 3600};
// Used for speed and for both gravity axes. A negative speed sends particles opposite to their
// angle.
constexpr Range kSpeedRange{-100000, 100000};
// Variances start at 0 because ParticleSystem::spread already picks from both sides, between
// -variance and +variance.
constexpr Range kSpreadRange{0, 100000};
// Degrees: 36000 is a hundred full turns either way.
constexpr Range kTurnRange{-36000, 36000};
constexpr Range kTurnSpreadRange{0, 36000};
constexpr Range kSizeRange{0, 4096};
constexpr Range kUnitRange{0, 1};

// The number under key, checked: absent leaves the default, not finite keeps
// it with a log line, out of range is clamped with a log line.
std::optional<double> checkedNumber(const PlistValue& plist, const std::string& key, Range range) {
    const PlistValue* value = plist.find(key);
    if (!value) return std::nullopt;
    // A value that gives no number is treated like an absent key, so the field keeps its default.
    std::optional<double> number = value->asNumber();
    if (!number) return std::nullopt;
    // This must come before the clamp: NaN would pass through std::clamp unchanged, and infinity
    // would become the end of the range instead of leaving the default.
    if (!std::isfinite(*number)) {
        log("particles: %s is not a finite number; kept the default", key.c_str());
        return std::nullopt;
    }
    // An emissionRate of 20000, for example, becomes 10000 and is logged.
    const double clamped = std::clamp(*number, range.lowest, range.highest);
    if (clamped != *number) log("particles: %s %g is out of range; took %g", key.c_str(), *number, clamped);
    return clamped;
}

// The check runs in double and the result is narrowed to float only once it is within range.
// Without a result the field is not touched.
void readNumber(const PlistValue& plist, const std::string& key, Range range, float& field) {
    if (std::optional<double> number = checkedNumber(plist, key, range)) field = static_cast<float>(*number);
}

// Builds four keys from one prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. Each channel is read separately, so a description may give
// just one and keep the defaults of the others.
void readColor(const PlistValue& plist, const std::string& key, Range range, Color4F& color) {
    readNumber(plist, key + "Red", range, color.r);
    readNumber(plist, key + "Green", range, color.g);
    readNumber(plist, key + "Blue", range, color.b);
    readNumber(plist, key + "Alpha", range, color.a);
}

// -1 stands for "for ever" (duration) and "as at the start" (end size): any
// negative value means that, a positive one is clamped.
void readOrNegative(const PlistValue& plist, const char* key, Range range, float& field) {
    // The range's own lowest is replaced by -1. So -5 is clamped to -1 with a log line, -0.5
    // passes the clamp and is then stored as -1, and a duration of 5000 becomes 3600.
    if (std::optional<double> number = checkedNumber(plist, key, {-1, range.highest}))
        field = *number < 0 ? -1.0f : static_cast<float>(*number);
}

void readFactor(const PlistValue& plist, const char* key, BlendFactor& factor) {
    const PlistValue* value = plist.find(key);
    if (!value) return;
    // Null when the value is not a string. The loop then matches nothing and the log shows an
    // empty name.
    const std::string* name = value->asString();
    // Names are compared exactly, including case.
    static const std::pair<const char*, BlendFactor> kNames[] = {{"ZERO", BlendFactor::Zero},
                                                                 {"ONE", BlendFactor::One},
                                                                 {"SRC_ALPHA", BlendFactor::SrcAlpha},
                                                                 {"ONE_MINUS_SRC_ALPHA", BlendFactor::OneMinusSrcAlpha}};
    for (const auto& [known, which] : kNames)
        if (name && *name == known) {
            factor = which;
            return;
        }
    // The factor keeps its default.
    log("particles: unknown %s \"%s\"", key, name ? name->c_str() : "");
}

}  // namespace

bool loadParticleConfig(const std::string& file, Config& config) {
    std::optional<std::string> path = FileSystem::instance().assetPath(file);
    if (!path) return false;
    std::optional<PlistValue> plist = loadPropertyList(*path);
    if (!plist) return false;
    if (!plist->asDictionary()) {
        log("particles: %s is not a dictionary", path->c_str());
        return false;
    }
    // A texture value that is not a string is ignored. While the name is empty, the particle
    // system draws its built-in dot.
    if (const PlistValue* texture = plist->find("texture"))
        if (const std::string* name = texture->asString()) config.texture = *name;
    // Whole particles: a fraction is cut off.
    if (std::optional<double> count = checkedNumber(*plist, "maxParticles", kCountRange))
        config.maxParticles = static_cast<unsigned>(*count);

    // One row of the table below. The member pointer lets a single loop write any float field of
    // Config.
    struct NumberKey {
        const char* key;
        Range range;
        float Config::*field;
    };
    static const NumberKey kNumbers[] = {
        {"emissionRate", kRateRange, &Config::emissionRate},
        {"life", kTimeRange, &Config::life},
        {"lifeVariance", kTimeRange, &Config::lifeVariance},
        {"speed", kSpeedRange, &Config::speed},
        {"speedVariance", kSpreadRange, &Config::speedVariance},
        {"angle", kTurnRange, &Config::angle},
        {"angleVariance", kTurnSpreadRange, &Config::angleVariance},
        {"gravityX", kSpeedRange, &Config::gravityX},
        {"gravityY", kSpeedRange, &Config::gravityY},
        {"sourcePositionVarianceX", kSpreadRange, &Config::sourceVarianceX},
        {"sourcePositionVarianceY", kSpreadRange, &Config::sourceVarianceY},
        {"startSize", kSizeRange, &Config::startSize},
        {"startSizeVariance", kSizeRange, &Config::startSizeVariance},
        {"endSizeVariance", kSizeRange, &Config::endSizeVariance},
        {"rotationStart", kTurnRange, &Config::rotationStart},
        {"rotationStartVariance", kTurnSpreadRange, &Config::rotationStartVariance},
        {"rotationEnd", kTurnRange, &Config::rotationEnd},
        {"rotationEndVariance", kTurnSpreadRange, &Config::rotationEndVariance},
    };
    // The dot binds tighter than .*, so this selects the member of config that entry.field points
    // to.
    for (const NumberKey& entry : kNumbers) readNumber(*plist, entry.key, entry.range, config.*entry.field);
    // These two stay out of the table because clamping their -1 to a lowest of 0 would change its
    // meaning: a duration of 0 ends emission at the first update, and an end size of 0 shrinks
    // particles to nothing.
    readOrNegative(*plist, "duration", kTimeRange, config.duration);
    readOrNegative(*plist, "endSize", kSizeRange, config.endSize);

    readColor(*plist, "startColor", kUnitRange, config.startColor);
    readColor(*plist, "startColorVariance", kUnitRange, config.startColorVariance);
    readColor(*plist, "endColor", kUnitRange, config.endColor);
    readColor(*plist, "endColorVariance", kUnitRange, config.endColorVariance);
    // The two factors fall back separately, so one bad name still leaves the other as described.
    readFactor(*plist, "blendSource", config.blend.source);
    readFactor(*plist, "blendDestination", config.blend.destination);
    return true;
}

}  // namespace engine
