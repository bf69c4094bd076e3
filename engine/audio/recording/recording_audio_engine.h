#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_problems.h"

namespace engine {

// Plays nothing and writes down every request as a line, e.g.
//   audio: music play "MAIN SCREEN.mp3" loop=1
//   audio: music volume 0.15
//   audio: effect "OTHER BUTTON.mp3"
// for the headless host (through its sink) and for tests (lines()). Sound
// files are only checked to exist, so missing ones are still logged once.
// Music that does not loop is taken to play until stopped.
class RecordingAudioEngine : public AudioEngine {
public:
    using Sink = std::function<void(const std::string& line)>;

    // A long-running host that only wants the sink passes keepLines false.
    explicit RecordingAudioEngine(Sink sink = nullptr, bool keepLines = true);

    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return hasMusic_ && !musicPaused_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }

    int playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const char* backendName() const override { return "recording"; }

private:
    void record(std::string line);
    bool exists(const std::string& file);

    Sink sink_;
    bool keepLines_;
    std::vector<std::string> lines_;
    SoundProblems problems_;
    bool hasMusic_ = false;
    bool musicPaused_ = false;
    float volume_ = 1.0f;
    int lastEffect_ = 0;
};

}  // namespace engine
