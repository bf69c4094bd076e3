/*
 * Plays voices, each a shared sound with its own read position, by adding them into a zeroed
 * buffer. mix() only marks ended voices as finished; collectFinished() removes them later, so
 * between the two calls a finished voice still holds its sound.
 */
#include "engine/audio/sdl/mixer.h"

#include <algorithm>
#include <cstring>

namespace engine {

void Mixer::startMusic(Sound sound, bool loop) {
    music_ = Voice{std::move(sound), 0, loop, false};
    musicPaused_ = false;
}

void Mixer::stopMusic() {
    music_ = Voice{};
    musicPaused_ = false;
}

int Mixer::startEffect(Sound sound) {
    effects_.push_back(Voice{std::move(sound), 0, false, false});
    return ++lastEffect_;
}

size_t Mixer::effectsPlaying() const {
    return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(), [](const Voice& v) { return !v.finished; }));
}

void Mixer::add(Voice& voice, float volume, float* output, size_t samples) {
    const std::vector<float>& source = voice.sound->samples;
    size_t done = 0;
    while (done < samples && !voice.finished) {
        // Copies up to the end of the request or of the sound, whichever is nearer. A looping
        // sound of 6 samples at position 4, asked for 8, gives 2, wraps to 0, then gives 6.
        size_t count = std::min(samples - done, source.size() - voice.position);
        for (size_t i = 0; i < count; ++i) output[done + i] += source[voice.position + i] * volume;
        done += count;
        voice.position += count;
        if (voice.position >= source.size()) {
            voice.position = 0;
            // An empty sound must finish even when looping, or this loop would never advance.
            voice.finished = !voice.loop || source.empty();
        }
    }
}

void Mixer::mix(float* output, size_t frames) {
    const size_t samples = frames * 2;
    std::memset(output, 0, samples * sizeof(float));
    if (music_.sound && !musicPaused_) add(music_, musicVolume_, output, samples);
    if (!effectsPaused_)
        for (Voice& effect : effects_) add(effect, 1.0f, output, samples);
    // Clamped after summing, so two effects at 0.7 come out as 1, not 1.4.
    for (size_t i = 0; i < samples; ++i) output[i] = std::clamp(output[i], -1.0f, 1.0f);
}

void Mixer::collectFinished() {
    std::erase_if(effects_, [](const Voice& voice) { return voice.finished; });
    if (music_.finished) music_ = Voice{};
}

}  // namespace engine
