#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/decode_audio.h"

namespace engine {

// Sums the music and every playing effect into interleaved stereo frames.
// Sounds must already be at the output's rate, in stereo. Not locked itself:
// the device's lock guards it. mix() never frees a sound, so the audio thread
// does no freeing; collectFinished() lets go of ended voices on the engine thread.
class Mixer {
public:
    using Sound = std::shared_ptr<const DecodedAudio>;

    void startMusic(Sound sound, bool loop);
    void stopMusic();
    void pauseMusic() { musicPaused_ = true; }
    void resumeMusic() { musicPaused_ = false; }
    bool musicPlaying() const { return music_.sound && !music_.finished && !musicPaused_; }
    void setMusicVolume(float volume) { musicVolume_ = volume; }
    float musicVolume() const { return musicVolume_; }

    int startEffect(Sound sound);
    void stopAllEffects() { effects_.clear(); }
    void pauseEffects() { effectsPaused_ = true; }
    void resumeEffects() { effectsPaused_ = false; }
    size_t effectsPlaying() const;

    void mix(float* output, size_t frames);
    void collectFinished();

private:
    struct Voice {
        Sound sound;
        size_t position = 0;  // in samples
        bool loop = false;
        bool finished = false;
    };
    // Adds the voice into output, scaled; marks it finished at its end.
    static void add(Voice& voice, float volume, float* output, size_t samples);

    Voice music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    std::vector<Voice> effects_;
    bool effectsPaused_ = false;
    int lastEffect_ = 0;
};

}  // namespace engine
