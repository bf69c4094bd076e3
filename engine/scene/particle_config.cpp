#include "engine/scene/particle_config.h"

#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/plist/load_property_list.h"

namespace engine {

namespace {

using Config = ParticleSystem::Config;

void readNumber(const PlistValue& plist, const char* key, float& field) {
    if (const PlistValue* value = plist.find(key))
        if (std::optional<double> number = value->asNumber()) field = static_cast<float>(*number);
}

void readColor(const PlistValue& plist, const std::string& key, Color4F& color) {
    readNumber(plist, (key + "Red").c_str(), color.r);
    readNumber(plist, (key + "Green").c_str(), color.g);
    readNumber(plist, (key + "Blue").c_str(), color.b);
    readNumber(plist, (key + "Alpha").c_str(), color.a);
}

void readFactor(const PlistValue& plist, const char* key, BlendFactor& factor) {
    const PlistValue* value = plist.find(key);
    if (!value) return;
    const std::string* name = value->asString();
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
    if (const PlistValue* texture = plist->find("texture"))
        if (const std::string* name = texture->asString()) config.texture = *name;
    if (const PlistValue* count = plist->find("maxParticles"))
        if (std::optional<double> number = count->asNumber()) config.maxParticles = static_cast<unsigned>(*number);

    struct NumberKey {
        const char* key;
        float Config::*field;
    };
    static const NumberKey kNumbers[] = {
        {"emissionRate", &Config::emissionRate},
        {"duration", &Config::duration},
        {"life", &Config::life},
        {"lifeVariance", &Config::lifeVariance},
        {"speed", &Config::speed},
        {"speedVariance", &Config::speedVariance},
        {"angle", &Config::angle},
        {"angleVariance", &Config::angleVariance},
        {"gravityX", &Config::gravityX},
        {"gravityY", &Config::gravityY},
        {"sourcePositionVarianceX", &Config::sourceVarianceX},
        {"sourcePositionVarianceY", &Config::sourceVarianceY},
        {"startSize", &Config::startSize},
        {"startSizeVariance", &Config::startSizeVariance},
        {"endSize", &Config::endSize},
        {"endSizeVariance", &Config::endSizeVariance},
        {"rotationStart", &Config::rotationStart},
        {"rotationStartVariance", &Config::rotationStartVariance},
        {"rotationEnd", &Config::rotationEnd},
        {"rotationEndVariance", &Config::rotationEndVariance},
    };
    for (const NumberKey& entry : kNumbers) readNumber(*plist, entry.key, config.*entry.field);

    readColor(*plist, "startColor", config.startColor);
    readColor(*plist, "startColorVariance", config.startColorVariance);
    readColor(*plist, "endColor", config.endColor);
    readColor(*plist, "endColorVariance", config.endColorVariance);
    readFactor(*plist, "blendSource", config.blend.source);
    readFactor(*plist, "blendDestination", config.blend.destination);
    return true;
}

}  // namespace engine
