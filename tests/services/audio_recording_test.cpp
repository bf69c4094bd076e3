/*
 * Checks the audio engine that plays nothing but writes each request as a line of text, kept in
 * memory and handed to a sink if one was given. It still follows whether music is playing, holds
 * the volume in range and looks names up among the assets, so each test first gets a directory of
 * placeholder files. The last test covers the shared engine that the game plays through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/files/file_system.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using chalk_test::LogCapture;
using chalk_test::TempDir;

class RecordingAudio : public testing::Test {
protected:
    void SetUp() override {
        // The last two names differ only in case and must exist as two files, so this needs a
        // case-sensitive file system.
        for (const char* name : {"MAIN SCREEN.mp3", "LEVEL SCREEN.mp3", "OTHER BUTTON.mp3", "other button.mp3"})
            assets.write(name, "sound");
        // Names are looked up through this shared instance, so it has to point at the test's own
        // files before an engine plays.
        engine::FileSystem::instance().setAssetDirectory(assets.path());
    }
    TempDir assets;
};

TEST_F(RecordingAudio, WritesEachRequestAsALineToTheSinkAndToMemory) {
    std::vector<std::string> sunk;
    // The sink holds a reference to sunk, which is declared first so that it outlives the engine.
    engine::RecordingAudioEngine audio([&](const std::string& line) { sunk.push_back(line); });

    audio.playMusic("MAIN SCREEN.mp3", true);
    audio.setMusicVolume(0.15f);
    audio.playEffect("OTHER BUTTON.mp3");
    audio.playEffect("other button.mp3");
    audio.pauseMusic();
    audio.setMusicVolume(0.0f);
    audio.resumeMusic();
    audio.setMusicVolume(1.0f);
    audio.stopAllEffects();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopMusic();
    audio.playMusic("LEVEL SCREEN.mp3", false);

    // Volumes are written without trailing zeros (0.15, 0, 1) and the loop flag as 1 or 0.
    std::vector<std::string> expected = {
        "audio: music play \"MAIN SCREEN.mp3\" loop=1",
        "audio: music volume 0.15",
        "audio: effect \"OTHER BUTTON.mp3\"",
        "audio: effect \"other button.mp3\"",
        "audio: music pause",
        "audio: music volume 0",
        "audio: music resume",
        "audio: music volume 1",
        "audio: effects stop",
        "audio: effects pause",
        "audio: effects resume",
        "audio: music stop",
        "audio: music play \"LEVEL SCREEN.mp3\" loop=0",
    };
    EXPECT_EQ(audio.lines(), expected);
    EXPECT_EQ(sunk, expected);
}

TEST_F(RecordingAudio, FollowsTheMusicStateAndClampsTheVolume) {
    engine::RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("MAIN SCREEN.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    // Stopping forgets the music, unlike pausing, so there is nothing to resume.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setMusicVolume(3.0f);
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    audio.setMusicVolume(-1.0f);
    EXPECT_EQ(audio.musicVolume(), 0.0f);
}

TEST_F(RecordingAudio, AMissingFileIsRecordedButLoggedOnlyOncePerName) {
    engine::RecordingAudioEngine audio;
    LogCapture log;
    EXPECT_GT(audio.playEffect("OTHER BUTTON.mp3"), 0);
    // Neither file has these capitals, so the name counts as missing and the id is 0, where a
    // started effect's is positive.
    EXPECT_EQ(audio.playEffect("Other Button.mp3"), 0);
    EXPECT_EQ(audio.playEffect("Other Button.mp3"), 0);
    audio.playMusic("no music.mp3", true);
    audio.playMusic("no music.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());

    // All five requests are recorded, three effects and two pieces of music, while the log has one
    // line for each missing name.
    EXPECT_EQ(audio.lines().size(), 5u);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: \"Other Button.mp3\" is missing",
                                                     "audio: \"no music.mp3\" is missing"}));
}

TEST_F(RecordingAudio, IsWhatTheGamePlaysThroughUntilTheHostInstallsAnother) {
    EXPECT_STREQ(engine::AudioEngine::shared().backendName(), "recording");
    auto installed = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before the move, as install takes over ownership; the pointer is good only while this
    // engine stays installed.
    engine::RecordingAudioEngine* mine = installed.get();
    engine::AudioEngine::install(std::move(installed));
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    EXPECT_EQ(mine->lines(), std::vector<std::string>{"audio: effect \"OTHER BUTTON.mp3\""});
    // Takes the test's engine out again, so that later tests in this process do not play through
    // it; mine must not be used after this.
    engine::AudioEngine::install(nullptr);
}

}  // namespace
