/*
 * Connects game requests on the engine thread to SDL's audio thread, which pulls sound through
 * fill(). Both sides touch mixer_: SDL holds the device lock while it runs the callback, and the
 * other methods take the same lock through DeviceLock. Sounds come from SoundLibrary, which is
 * built once the device has told its rate.
 */
#include "engine/audio/sdl/sdl_audio_engine.h"

#include "engine/base/log.h"

namespace engine {

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string& problem) {
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    // On failure the engine is destroyed here, and its destructor undoes whatever openDevice() had
    // managed to start.
    if (!engine->openDevice(problem)) return nullptr;
    return engine;
}

bool SdlAudioEngine::openDevice(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return false;
    }
    // Set only after success, so the destructor never quits a subsystem this engine did not start.
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioEngine::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Sounds are decoded at whatever rate the device runs; format and channels are ours.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        problem = SDL_GetError();
        return false;
    }
    sampleRate_ = obtained.freq;
    sounds_ = std::make_unique<SoundLibrary>(sampleRate_);
    // SDL opens a device paused, so the callback first runs after this, when the setup is
    // complete.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Closing the device ends the callbacks, which must happen before mixer_ is destroyed along
    // with the other members.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioEngine::fill(void* engine, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioEngine*>(engine);
    // The length is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    self->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (2 * sizeof(float)));
}

void SdlAudioEngine::playMusic(const std::string& file, bool loop) {
    // Decoded before taking the lock, so the audio thread never waits on a decode.
    Mixer::Sound sound = sounds_->music(file);
    DeviceLock lock(device_);
    mixer_.collectFinished();
    if (sound)
        mixer_.startMusic(std::move(sound), loop);
    else
        mixer_.stopMusic();
}

void SdlAudioEngine::stopMusic() {
    DeviceLock lock(device_);
    mixer_.stopMusic();
}

void SdlAudioEngine::pauseMusic() {
    DeviceLock lock(device_);
    mixer_.pauseMusic();
}

void SdlAudioEngine::resumeMusic() {
    DeviceLock lock(device_);
    mixer_.resumeMusic();
}

bool SdlAudioEngine::isMusicPlaying() const {
    // Reading needs the lock too, because the callback marks the music finished.
    DeviceLock lock(device_);
    return mixer_.musicPlaying();
}

void SdlAudioEngine::setMusicVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setMusicVolume(clampVolume(volume));
}

float SdlAudioEngine::musicVolume() const {
    DeviceLock lock(device_);
    return mixer_.musicVolume();
}

int SdlAudioEngine::playEffect(const std::string& file) {
    Mixer::Sound sound = sounds_->effect(file);
    // A failed effect leaves the mixer untouched, while failed music stops the current track.
    if (!sound) return 0;
    DeviceLock lock(device_);
    // Without this, ended effects would pile up in the mixer and keep their sounds in use, so
    // SoundLibrary could not drop them.
    mixer_.collectFinished();
    return mixer_.startEffect(std::move(sound));
}

void SdlAudioEngine::stopAllEffects() {
    DeviceLock lock(device_);
    mixer_.stopAllEffects();
}

void SdlAudioEngine::pauseAllEffects() {
    DeviceLock lock(device_);
    mixer_.pauseEffects();
}

void SdlAudioEngine::resumeAllEffects() {
    DeviceLock lock(device_);
    mixer_.resumeEffects();
}

std::unique_ptr<AudioEngine> createAudioEngine(RecordingAudioEngine::Sink fallbackSink) {
    std::string problem;
    if (std::unique_ptr<SdlAudioEngine> engine = SdlAudioEngine::open(problem)) return engine;
    log("audio: no sound device (%s); recording instead", problem.c_str());
    return std::make_unique<RecordingAudioEngine>(std::move(fallbackSink), false);
}

}  // namespace engine
