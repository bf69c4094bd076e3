// Every sound in assets/ decodes through the engine's own decoding, the path
// the game plays it by, to audible sound of a length that fits its role.
#include <gtest/gtest.h>

#include <cmath>
#include <future>

#include "asset_audit/asset_folder.h"
#include "engine/audio/decode_audio.h"

namespace asset_audit {
namespace {

// The match is on exact lower-case endings; an asset with another ending, such as a picture, is
// passed over without a failure.
bool isSoundFile(const std::string& file) {
    return file.ends_with(".mp3") || file.ends_with(".m4a") || file.ends_with(".wav");
}

// Takes the samples of both channels together. A sound decoded to no samples gives 0 instead of a
// division by zero, so it fails the audibility check below.
double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// What a decoding task hands back. The tasks make no gtest checks themselves; the test reads the
// results and reports on its own thread.
struct Heard {
    std::string file;
    std::optional<engine::DecodedAudio> audio;
    std::string problem;
};

TEST(SoundsThroughTheEngine, EverySoundIsAudibleAndFitsItsRole) {
    const std::map<std::string, std::string> kinds = manifestKinds();
    // Stereo at a usual device rate, as the mixer asks for them.
    const engine::DecodeTarget target{44100, 2};

    // Each sound decodes in its own task, and the futures keep the order of the files. The task
    // copies the file name because the set it comes from is gone once the loop ends, while tasks
    // may still run.
    std::vector<std::future<Heard>> decoding;
    for (const std::string& file : assetFiles()) {
        if (!isSoundFile(file)) continue;
        decoding.push_back(std::async(std::launch::async, [file, target] {
            Heard heard{file, {}, {}};
            heard.audio = engine::decodeAudioFile(assetsDir() + "/" + file, target, &heard.problem);
            return heard;
        }));
    }
    ASSERT_GT(decoding.size(), 30u) << "too few sounds found in " << assetsDir();

    for (std::future<Heard>& pending : decoding) {
        const Heard heard = pending.get();
        SCOPED_TRACE(heard.file);
        EXPECT_TRUE(heard.audio) << "does not decode: " << heard.problem;
        // The failure is already recorded; skipping here keeps the empty optional from being read
        // and lets the other sounds be checked.
        if (!heard.audio) continue;
        const engine::DecodedAudio& audio = *heard.audio;
        EXPECT_EQ(audio.sampleRate, target.sampleRate);
        EXPECT_EQ(audio.channels, target.channels);
        EXPECT_GT(rms(audio.samples), 0.01) << "is silent";

        const double seconds = audio.durationSeconds();
        EXPECT_GT(seconds, 0.05);
        const auto kind = kinds.find(heard.file);
        // A sound the manifest does not list counts as an effect, and a kind other than voice or
        // music gets the same 3 s limit.
        const std::string role = kind == kinds.end() ? "effect" : kind->second;
        if (role == "voice") {
            EXPECT_LT(seconds, 4.0) << "a voice prompt must end before the next one, 4 s later";
        } else if (role == "music") {
            EXPECT_GE(seconds, 20.0) << "music loops last 20 s at least";
        } else {
            EXPECT_LT(seconds, 3.0) << "button, tool and countdown sounds are short";
        }
    }
}

}  // namespace
}  // namespace asset_audit
