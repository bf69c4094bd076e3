#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/decode_audio.h"
#include "support/fifo_releaser.h"
#include "temp_dir.h"
#include "test_sounds.h"

namespace {

using chalk_test::TempDir;

TEST(DecodeAudio, MP3AndM4ADecodeAlongTheSamePath) {
    TempDir dir;
    struct Case {
        const char* name;
        int sampleRate;
        int channels;
    } cases[] = {
        {"MAIN SCREEN.mp3", 44100, 2},
        {"voice.mp3", 22050, 1},
        {"effect.m4a", 44100, 1},
        {"music.m4a", 48000, 2},
    };
    for (const Case& c : cases) {
        std::string path = chalk_test::makeTone(dir.file(c.name), 440, 0.5, c.sampleRate, c.channels);
        std::string problem;
        std::optional<engine::DecodedAudio> audio = engine::decodeAudioFile(path, {}, &problem);
        ASSERT_TRUE(audio) << c.name << ": " << problem;
        EXPECT_EQ(audio->sampleRate, c.sampleRate) << c.name;
        EXPECT_EQ(audio->channels, c.channels) << c.name;
        // Encoders pad a little at the ends.
        EXPECT_NEAR(audio->durationSeconds(), 0.5, 0.06) << c.name;
        EXPECT_NEAR(chalk_test::estimateFrequency(audio->samples.data(), audio->frames(), audio->channels,
                                                  audio->sampleRate),
                    440.0, 440.0 * 0.03)
            << c.name;
        float peak = 0;
        for (float sample : audio->samples) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.05f) << c.name;
        EXPECT_LE(peak, 1.01f) << c.name;
    }
}

TEST(DecodeAudio, ConvertsToTheRateAndChannelsAsked) {
    TempDir dir;
    std::string path = chalk_test::makeTone(dir.file("voice.mp3"), 440, 0.5, 22050, 1);
    std::optional<engine::DecodedAudio> audio = engine::decodeAudioFile(path, {48000, 2});
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->sampleRate, 48000);
    EXPECT_EQ(audio->channels, 2);
    EXPECT_NEAR(audio->durationSeconds(), 0.5, 0.06);
    EXPECT_NEAR(chalk_test::estimateFrequency(audio->samples.data(), audio->frames(), 2, 48000), 440.0, 13.0);
    // A mono source plays on both sides alike.
    for (size_t frame = 0; frame < audio->frames(); frame += 97)
        ASSERT_FLOAT_EQ(audio->samples[frame * 2], audio->samples[frame * 2 + 1]) << frame;
}

TEST(DecodeAudio, FilesWithoutSoundGiveNothingAndSayWhy) {
    TempDir dir;
    dir.write("not really.mp3", "this is a text file, not a sound");
    dir.write("empty.m4a", "");
    for (const char* name : {"not really.mp3", "empty.m4a", "missing.mp3"}) {
        std::string problem;
        EXPECT_EQ(engine::decodeAudioFile(dir.file(name), {}, &problem), std::nullopt) << name;
        EXPECT_NE(problem, "") << name;
    }
}

// Only what the game ships is opened: a sound file named like one of them but
// holding another format, or a playlist that would open other files or the
// network, gives nothing.
// A sound swapped for a FIFO or a device is refused at once, never waited on.
TEST(DecodeAudio, AFifoOrADeviceIsRefusedUnread) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("music.mp3").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.mp3"));
    chalk_test::FifoReleaser releaser(dir.file("music.mp3"), std::chrono::seconds(3));
    for (const char* name : {"music.mp3", "zero.mp3"}) {
        std::string problem;
        EXPECT_EQ(engine::decodeAudioFile(dir.file(name), {}, &problem), std::nullopt) << name;
        EXPECT_EQ(problem, "cannot open: not a regular file") << name;
    }
    EXPECT_FALSE(releaser.released()) << "the decoder waited for a writer";
}

TEST(DecodeAudio, OnlyMP3AndAACInMP4AreOpened) {
    TempDir dir;
    const std::string wave = dir.file("tone.wav");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.2 -c:a "
                           "pcm_s16le '" + wave + "'").c_str()),
              0);
    dir.write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + wave + "\n#EXT-X-ENDLIST\n");
    dir.write("concat.mp3", "ffconcat version 1.0\nfile '" + wave + "'\n");
    dir.write("remote.m3u8", "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:9/a.mp3\n");
    for (const char* name : {"tone.wav", "list.m3u8", "concat.mp3", "remote.m3u8"}) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_EQ(engine::decodeAudioFile(dir.file(name), {}, &problem), std::nullopt);
        EXPECT_NE(problem, "");
    }
}

// A damaged MP3 whose frames change their channels or rate part-way: the
// frames that do not match what the decoder was set up for are skipped, not
// read as if they did.
TEST(DecodeAudio, FramesThatChangeTheirFormatMidwayAreSkipped) {
    const std::string damaged = std::string(CHALK_SOURCE_DIR) + "/tests/fuzz/corpus/audio_fuzz/channels_change_midway.mp3";
    for (const engine::DecodeTarget target : {engine::DecodeTarget{44100, 2}, engine::DecodeTarget{}}) {
        std::string problem;
        const std::optional<engine::DecodedAudio> audio = engine::decodeAudioFile(damaged, target, &problem);
        if (audio) {
            EXPECT_EQ(audio->samples.size() % static_cast<size_t>(audio->channels), 0u);
        }
    }
}

}  // namespace
