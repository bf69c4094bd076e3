#pragma once

#include <SDL.h>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/audio/sdl/mixer.h"
#include "engine/audio/sdl/sound_library.h"

namespace engine {

// Real output: SDL2's audio device (float stereo), fed by our mixer.
class SdlAudioEngine : public AudioEngine {
public:
    // Null, with the reason in problem, when no sound device can be opened.
    static std::unique_ptr<SdlAudioEngine> open(std::string& problem);
    ~SdlAudioEngine() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;

    int playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const char* backendName() const override { return "sdl"; }

    int sampleRate() const { return sampleRate_; }

private:
    SdlAudioEngine() = default;
    bool openDevice(std::string& problem);
    static void SDLCALL fill(void* engine, Uint8* stream, int length);

    // Holds off the audio thread while the mixer changes.
    class DeviceLock {
    public:
        explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

    private:
        SDL_AudioDeviceID device_;
    };

    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
    std::unique_ptr<SoundLibrary> sounds_;
    Mixer mixer_;
};

// The host's audio: SDL output, or, when there is no sound device (a machine
// without sound, CI), a recording engine that writes its lines to fallbackSink.
std::unique_ptr<AudioEngine> createAudioEngine(RecordingAudioEngine::Sink fallbackSink = nullptr);

}  // namespace engine
