/*
 * Turns each play, stop, pause, resume and volume request into a line through record(), and keeps
 * just enough state for isMusicPlaying() and musicVolume() to answer. The line is written before
 * the file is looked up, so requests for missing files are recorded too.
 */
#include "engine/audio/recording/recording_audio_engine.h"

#include <cstdio>
#include <optional>

#include "engine/files/file_system.h"

namespace engine {

RecordingAudioEngine::RecordingAudioEngine(Sink sink, bool keepLines) : sink_(std::move(sink)), keepLines_(keepLines) {}

void RecordingAudioEngine::record(std::string line) {
    // The sink goes first because keeping the line moves its text away.
    if (sink_) sink_(line);
    if (keepLines_) lines_.push_back(std::move(line));
}

bool RecordingAudioEngine::exists(const std::string& file) {
    std::optional<std::string> path = FileSystem::instance().assetPath(file);
    if (!path) return false;  // refused, and logged as such
    if (FileSystem::isFile(*path)) return true;
    problems_.report(file, "is missing");
    return false;
}

void RecordingAudioEngine::playMusic(const std::string& file, bool loop) {
    record("audio: music play \"" + file + "\" loop=" + (loop ? "1" : "0"));
    // A missing file still ends the previous track: nothing counts as playing afterwards.
    hasMusic_ = exists(file);
    musicPaused_ = false;
}

void RecordingAudioEngine::stopMusic() {
    record("audio: music stop");
    hasMusic_ = false;
    musicPaused_ = false;
}

void RecordingAudioEngine::pauseMusic() {
    record("audio: music pause");
    musicPaused_ = true;
}

void RecordingAudioEngine::resumeMusic() {
    record("audio: music resume");
    musicPaused_ = false;
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    char line[64];
    std::snprintf(line, sizeof line, "audio: music volume %g", static_cast<double>(volume_));
    record(line);
}

int RecordingAudioEngine::playEffect(const std::string& file) {
    record("audio: effect \"" + file + "\"");
    // A missing file uses up no id: found, missing, found gives 1, 0, 2.
    return exists(file) ? ++lastEffect_ : 0;
}

void RecordingAudioEngine::stopAllEffects() { record("audio: effects stop"); }

void RecordingAudioEngine::pauseAllEffects() { record("audio: effects pause"); }

void RecordingAudioEngine::resumeAllEffects() { record("audio: effects resume"); }

}  // namespace engine
