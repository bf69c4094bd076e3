/*
 * Finds a sound's file, decodes it to the mixer's format and shares the result with the voices
 * that play it. Effects are cached by name and counted in samples against a budget, while music
 * has a single slot. Shared ownership lets a sound leave the cache while a voice still holds it.
 */
#include "engine/audio/sdl/sound_library.h"

#include <optional>

#include "engine/files/file_system.h"

namespace engine {

namespace {
// About 64 MiB of float samples.
constexpr size_t kEffectBudgetSamples = 16 * 1024 * 1024;
}  // namespace

Mixer::Sound SoundLibrary::load(const std::string& name) {
    std::optional<std::string> path = FileSystem::instance().assetPath(name);
    if (!path) return nullptr;  // refused, and logged as such
    if (!FileSystem::isFile(*path)) {
        problems_.report(name, "is missing");
        return nullptr;
    }
    std::string problem;
    std::optional<DecodedAudio> audio = decodeAudioFile(*path, {sampleRate_, 2}, &problem);
    if (!audio) {
        problems_.report(name, "cannot be played: " + problem);
        return nullptr;
    }
    return std::make_shared<const DecodedAudio>(std::move(*audio));
}

Mixer::Sound SoundLibrary::effect(const std::string& name) {
    if (auto found = effects_.find(name); found != effects_.end()) return found->second;
    Mixer::Sound sound = load(name);
    if (sound) {
        effectSamples_ += sound->samples.size();
        // The new sound is counted but not yet in the map, so this pass cannot drop it.
        dropUnusedEffectsOverBudget();
    }
    // Failures are stored as null too, so a bad effect is not looked up or decoded again.
    effects_[name] = sound;
    return sound;
}

Mixer::Sound SoundLibrary::music(const std::string& name) {
    // Music that failed is tried again on each request, because music_ is still null.
    if (name != musicName_ || !music_) {
        music_ = nullptr;  // let the old track go before decoding the new one
        music_ = load(name);
        musicName_ = name;
    }
    return music_;
}

void SoundLibrary::dropUnusedEffectsOverBudget() {
    // Goes in name order, not by age, and stops once the total fits. Sounds in use are passed
    // over, so the total can stay above the budget.
    for (auto entry = effects_.begin(); entry != effects_.end() && effectSamples_ > kEffectBudgetSamples;) {
        // Held only here: no voice plays it right now.
        if (entry->second && entry->second.use_count() == 1) {
            effectSamples_ -= entry->second->samples.size();
            entry = effects_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace engine
