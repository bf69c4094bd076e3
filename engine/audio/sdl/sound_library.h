#pragma once

#include <map>
#include <string>

#include "engine/audio/sdl/mixer.h"
#include "engine/audio/sound_problems.h"

namespace engine {

// Decoded sounds by asset name, ready for the mixer (its rate, stereo).
// Effects stay decoded for the next tap, within a budget; the last music
// stays decoded so that stopping and restarting it costs nothing.
class SoundLibrary {
public:
    explicit SoundLibrary(int sampleRate) : sampleRate_(sampleRate) {}

    // Null when the file is missing or undecodable; logged once per name.
    Mixer::Sound effect(const std::string& name);
    Mixer::Sound music(const std::string& name);

private:
    Mixer::Sound load(const std::string& name);
    void dropUnusedEffectsOverBudget();

    int sampleRate_;
    std::map<std::string, Mixer::Sound> effects_;  // null for files that failed
    size_t effectSamples_ = 0;
    std::string musicName_;
    Mixer::Sound music_;
    SoundProblems problems_;
};

}  // namespace engine
