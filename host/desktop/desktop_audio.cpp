/*
 * Installs the engine's SDL audio as the shared one and logs its backend.
 */
#include "host/desktop/desktop_audio.h"

#include "engine/audio/sdl/sdl_audio_engine.h"
#include "engine/base/log.h"

void installDesktopAudio() {
    engine::AudioEngine::install(engine::createAudioEngine());
    engine::log("audio through %s", engine::AudioEngine::shared().backendName());
}
