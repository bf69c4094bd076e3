/*
 * Runs the mixer directly, with no sound device, so that each expected sample can be worked out by
 * hand. The tests start voices from small sounds built in memory, pull frames through one helper
 * and compare the interleaved stereo output or what the mixer says is playing. Voices keep their
 * place between pulls, so the size and order of the pulls decide what comes next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/sdl/mixer.h"

namespace {

using engine::Mixer;

// A stereo sound of the given frames, every sample the same value.
Mixer::Sound constant(float value, size_t frames) {
    auto audio = std::make_shared<engine::DecodedAudio>();
    audio->sampleRate = 44100;
    audio->channels = 2;
    audio->samples.assign(frames * 2, value);
    return audio;
}

std::vector<float> mix(Mixer& mixer, size_t frames) {
    // Filled with 99, far outside the clipped range, so a sample that mix leaves unwritten or adds
    // to shows up in the comparison.
    std::vector<float> out(frames * 2, 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, SilenceWhenNothingPlays) {
    Mixer mixer;
    EXPECT_EQ(mix(mixer, 4), std::vector<float>(8, 0.0f));
}

TEST(Mixer, EffectsOverlapAndAddUpToTheClip) {
    Mixer mixer;
    int first = mixer.startEffect(constant(0.25f, 4));
    int second = mixer.startEffect(constant(0.5f, 2));
    EXPECT_NE(first, second);
    // For two frames both sound, 0.25 + 0.5 = 0.75; in the third only the four-frame effect is
    // left.
    EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f}));
    EXPECT_EQ(mixer.effectsPlaying(), 1u);

    mixer.startEffect(constant(0.9f, 8));
    mixer.startEffect(constant(0.9f, 8));
    // The first effect's last frame joins in: 0.25 + 0.9 + 0.9 = 2.05, which is held to 1.
    std::vector<float> loud = mix(mixer, 1);
    EXPECT_EQ(loud, (std::vector<float>{1.0f, 1.0f}));
}

TEST(Mixer, MusicPlaysAtItsVolumeAndLoopsWithoutAGap) {
    Mixer mixer;
    auto ramp = std::make_shared<engine::DecodedAudio>();
    ramp->sampleRate = 44100;
    ramp->channels = 2;
    ramp->samples = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    mixer.startMusic(ramp, true);
    mixer.setMusicVolume(0.5f);
    std::vector<float> out = mix(mixer, 5);
    // Each value is halved by the volume, and the fourth frame is the ramp's first again, within a
    // single pull.
    std::vector<float> expected = {0.05f, 0.05f, 0.1f, 0.1f, 0.15f, 0.15f, 0.05f, 0.05f, 0.1f, 0.1f};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_TRUE(mixer.musicPlaying());
}

TEST(Mixer, MusicThatDoesNotLoopEndsAndPausedMusicWaits) {
    Mixer mixer;
    mixer.startMusic(constant(0.5f, 3), false);
    mix(mixer, 2);
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(mix(mixer, 2), std::vector<float>(4, 0.0f));
    mixer.resumeMusic();
    EXPECT_TRUE(mixer.musicPlaying());
    // Two of the three frames went out before the pause, so one is left and silence fills the
    // rest.
    EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.musicPlaying());
    mixer.collectFinished();
    EXPECT_FALSE(mixer.musicPlaying());
}

TEST(Mixer, PausedEffectsKeepTheirPlaceAndStoppedOnesAreGone) {
    Mixer mixer;
    mixer.startEffect(constant(0.5f, 3));
    mix(mixer, 1);
    mixer.pauseEffects();
    EXPECT_EQ(mix(mixer, 2), std::vector<float>(4, 0.0f));
    mixer.resumeEffects();
    EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}));
    mixer.collectFinished();
    EXPECT_EQ(mixer.effectsPlaying(), 0u);

    mixer.startEffect(constant(0.5f, 3));
    mixer.stopAllEffects();
    EXPECT_EQ(mix(mixer, 1), std::vector<float>(2, 0.0f));
}

TEST(Mixer, EndedVoicesAreLetGoOnlyWhenCollected) {
    Mixer mixer;
    Mixer::Sound sound = constant(0.5f, 1);
    mixer.startEffect(sound);
    // Two frames are asked of a one-frame sound, so it ends during this pull.
    mix(mixer, 2);
    EXPECT_EQ(sound.use_count(), 2);  // the audio thread never frees
    mixer.collectFinished();
    EXPECT_EQ(sound.use_count(), 1);
}

}  // namespace
