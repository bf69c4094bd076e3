#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music and sound effects, by asset name (resolved through the
// FileSystem). One music track at a time; effects overlap freely. A missing or
// undecodable file plays nothing and is logged once per name. Engine thread.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The engine the game plays through: a silent recording one until the
    // host installs its own.
    static AudioEngine& shared();
    static void install(std::unique_ptr<AudioEngine> engine);

    // Replaces whatever music played, from its start.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music sounds: started, not paused, not stopped, not run out.
    virtual bool isMusicPlaying() const = 0;
    // 0 to 1; values outside are clamped.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // An id for the new effect; 0 when nothing could be played.
    virtual int playEffect(const std::string& file) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // "sdl" or "recording", for the host's start-up line and for tests.
    virtual const char* backendName() const = 0;
};

inline float clampVolume(float volume) { return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

}  // namespace engine
