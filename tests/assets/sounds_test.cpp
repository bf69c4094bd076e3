// Every sound exists, decodes to audio that is not silent and lasts as long as its role
// allows; the music loops join without a click; the countdown is AAC in MP4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "assets/audio_reader.h"
#include "assets/manifest.h"

namespace asset_tests {
namespace {

class EverySound : public testing::TestWithParam<ManifestEntry> {};

TEST_P(EverySound, DecodesToAudibleSoundWithinItsDuration) {
    const ManifestEntry& entry = GetParam();
    const std::string path = assetPath(entry.name);
    ASSERT_TRUE(std::filesystem::exists(path)) << entry.name << " is missing";
    ASSERT_GT(std::filesystem::file_size(path), 0u) << entry.name << " is empty";
    std::optional<DecodedSound> sound = decodeSound(path);
    ASSERT_TRUE(sound) << entry.name << " does not decode";
    EXPECT_GE(sound->seconds(), entry.minSeconds()) << entry.name;
    EXPECT_LE(sound->seconds(), entry.maxSeconds()) << entry.name;
    EXPECT_GT(sound->rms(), 0.02) << entry.name << " is nearly silent";
}

TEST_P(EverySound, IsEncodedAsItsFileNameSays) {
    const ManifestEntry& entry = GetParam();
    std::optional<DecodedSound> sound = decodeSound(assetPath(entry.name));
    ASSERT_TRUE(sound);
    if (entry.kind == "countdown") {
        EXPECT_EQ(sound->codec, "aac") << entry.name;
        EXPECT_NE(sound->container.find("mp4"), std::string::npos) << entry.name;
    } else {
        EXPECT_EQ(sound->codec, "mp3float") << entry.name;
        EXPECT_EQ(sound->container, "mp3") << entry.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, EverySound, testing::ValuesIn(soundEntries()),
                         [](const auto& info) { return testName(info.param.name); });

TEST(Sounds, VoicePromptsFitBetweenTwoPraisePrompts) {
    // praise comes every 4 s while a stroke goes on
    for (const ManifestEntry& e : manifestOfKind("voice")) {
        std::optional<DecodedSound> sound = decodeSound(assetPath(e.name));
        ASSERT_TRUE(sound) << e.name;
        EXPECT_LT(sound->seconds(), 4.0) << e.name;
    }
}

TEST(Sounds, MusicLoopsJoinWithoutAClickOrAGap) {
    for (const ManifestEntry& e : manifestOfKind("music")) {
        std::optional<DecodedSound> sound = decodeSound(assetPath(e.name));
        ASSERT_TRUE(sound) << e.name;
        EXPECT_GE(sound->seconds(), 20.0) << e.name;
        const std::vector<float>& s = sound->samples;
        const std::size_t edge = sound->sampleRate / 20;  // 50 ms at each end
        // the step from the last sample to the first is no bigger than the steps the
        // music takes on either side of the join
        float steepest = 0.0f;
        for (std::size_t i = 0; i + 1 < edge; ++i)
            steepest = std::max({steepest, std::fabs(s[i + 1] - s[i]), std::fabs(s[s.size() - 1 - i] - s[s.size() - 2 - i])});
        EXPECT_LE(std::fabs(s.front() - s.back()), steepest) << e.name << " clicks where it starts again";
        // and the music plays on through the join: no fade out and in, no silence
        const double whole = sound->rms();
        EXPECT_GT(sound->rmsOver(0, edge), 0.1 * whole) << e.name << " fades in";
        EXPECT_GT(sound->rmsOver(s.size() - edge, edge), 0.1 * whole) << e.name << " fades out";
    }
}

TEST(Sounds, NamesThatDifferOnlyInCaseAreDifferentSounds) {
    std::optional<DecodedSound> upper = decodeSound(assetPath("OTHER BUTTON.mp3"));
    std::optional<DecodedSound> lower = decodeSound(assetPath("other button.mp3"));
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper->samples.size(), lower->samples.size());
}

}  // namespace
}  // namespace asset_tests
