/*
 * Keeps the one engine the game plays through, made on first use; installing another destroys the
 * previous one, so a reference from shared() must not outlive an install().
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/recording/recording_audio_engine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::shared() {
    if (!installed()) installed() = std::make_unique<RecordingAudioEngine>();
    return *installed();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) { installed() = std::move(engine); }

}  // namespace engine
