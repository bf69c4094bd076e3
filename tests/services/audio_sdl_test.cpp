/*
 * Plays encoded files through the SDL engine and checks the state, ids and log lines it gives, as
 * the dummy driver makes nothing to listen to. Sound runs out in real time, so tests that wait for
 * an end sleep well past the sound's length. The last two tests go through createAudioEngine and
 * check which engine it picks with and without a usable driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sdl/sdl_audio_engine.h"
#include "engine/files/file_system.h"
#include "environment_override.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "test_sounds.h"

namespace {

using namespace std::chrono_literals;
using chalk_test::EnvironmentOverride;
using chalk_test::LogCapture;
using chalk_test::TempDir;

// SDL's dummy driver plays into nothing, in real time, on any machine.
class SdlAudio : public testing::Test {
protected:
    void SetUp() override {
        chalk_test::makeTone(assets.file("MAIN SCREEN.mp3"), 440, 2.0, 44100, 2);
        // A quarter of a second, so tests can wait for its end, and with another rate and channel
        // count than the music.
        chalk_test::makeTone(assets.file("short.m4a"), 660, 0.25, 22050, 1);
        assets.write("broken.mp3", "not a sound at all");
        engine::FileSystem::instance().setAssetDirectory(assets.path());
        std::string problem;
        audio = engine::SdlAudioEngine::open(problem);
        // A fatal failure in SetUp keeps the test body from running, so the tests use audio
        // without checking it.
        ASSERT_TRUE(audio) << problem;
    }
    void waitFor(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

    TempDir assets;
    // Set while the fixture is built, before SetUp opens the engine. Members go in reverse order,
    // so the engine is closed before the old value comes back.
    EnvironmentOverride driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<engine::SdlAudioEngine> audio;
};

TEST_F(SdlAudio, MusicPlaysPausesAndRunsOutUnlessLooping) {
    EXPECT_STREQ(audio->backendName(), "sdl");
    audio->playMusic("short.m4a", false);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // Longer than the 0.25 s sound, which would have run out by now had the pause not stopped it.
    waitFor(400ms);
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());  // the pause held it back
    // More than three times the sound's length, which leaves room for buffering and a slow
    // machine.
    waitFor(800ms);
    EXPECT_FALSE(audio->isMusicPlaying());

    audio->playMusic("short.m4a", true);
    waitFor(800ms);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    audio->setMusicVolume(0.15f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.15f);
    audio->setMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
}

TEST_F(SdlAudio, EffectsOverlapWithMusic) {
    audio->playMusic("MAIN SCREEN.mp3", true);
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(audio->playEffect("short.m4a"));
    for (int id : ids) EXPECT_GT(id, 0);
    // A set drops duplicates, so equal sizes mean that the five ids all differ.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(SdlAudio, MissingAndUndecodableFilesPlayNothingAndAreLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("missing.mp3"), 0);
        EXPECT_EQ(audio->playEffect("broken.mp3"), 0);
        // The file is named short.m4a, so with other capitals it counts as missing.
        EXPECT_EQ(audio->playEffect("SHORT.m4a"), 0);
    }
    audio->playMusic("MAIN SCREEN.mp3", true);
    audio->playMusic("broken.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());  // the old music stopped, nothing replaced it
    audio->playMusic("broken.mp3", true);

    EXPECT_EQ(log.count("audio: \"missing.mp3\" is missing"), 1u);
    EXPECT_EQ(log.count("audio: \"SHORT.m4a\" is missing"), 1u);
    EXPECT_EQ(log.count("audio: \"broken.mp3\" cannot be played"), 1u);
    // Nine effect requests and two for music leave three lines: one for each name, with broken.mp3
    // counted once across effects and music.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AudioEngineChoice, WithoutASoundDeviceTheHostGetsARecordingEngine) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> sunk;
    LogCapture log;
    std::unique_ptr<engine::AudioEngine> audio =
        engine::createAudioEngine([&](const std::string& line) { sunk.push_back(line); });
    ASSERT_TRUE(audio);
    EXPECT_STREQ(audio->backendName(), "recording");
    EXPECT_EQ(log.count("audio: no sound device"), 1u);
    audio->setMusicVolume(0.15f);
    // The sink passed to createAudioEngine reaches the recording engine it falls back to.
    EXPECT_EQ(sunk, std::vector<std::string>{"audio: music volume 0.15"});
}

TEST(AudioEngineChoice, WithASoundDeviceTheHostGetsSdlOutput) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<engine::AudioEngine> audio = engine::createAudioEngine();
    EXPECT_STREQ(audio->backendName(), "sdl");
}

}  // namespace
