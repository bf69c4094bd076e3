// Every sound stands at the loudness of its role, measured as EBU R128 measures it on
// what the engine decodes: voices and praise clear at -16 LUFS, effects and the countdown
// a step below, the music quietly under both, and no true peak near clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <numbers>

#include "assets/loudness_meter.h"
#include "assets/manifest.h"
#include "engine/audio/decode_audio.h"

namespace asset_tests {
namespace {

// Both limits are inclusive.
struct Band {
    double lowLufs;
    double highLufs;
};

// Looked up with at(), so a sound kind added to isSound() needs a band here too, or the band test
// throws.
const std::map<std::string, Band> kBands = {
    {"voice", {-17.0, -15.0}}, {"effect", {-21.0, -19.0}}, {"countdown", {-21.0, -19.0}}, {"music", {-26.0, -22.0}}};
constexpr double kTruePeakCeilingDbtp = -1.0;

// loudness stays empty when the file does not decode, so the test can name the file instead of the
// measuring step failing.
struct Measured {
    ManifestEntry entry;
    std::optional<Loudness> loudness;
};

std::vector<Measured> measureEverySound() {
    std::vector<std::future<Measured>> pending;
    for (const ManifestEntry& e : soundEntries()) {
        // The entry is captured by value because the tasks may outlive the list that the loop
        // walks over.
        pending.push_back(std::async(std::launch::async, [e] {
            std::optional<engine::DecodedAudio> audio = engine::decodeAudioFile(assetPath(e.name));
            return Measured{e, audio ? std::optional(measureLoudness(*audio)) : std::nullopt};
        }));
    }
    std::vector<Measured> out;
    // Collected in launch order, so the results follow the manifest whichever task ends first.
    // get() also rethrows what a task threw.
    for (auto& p : pending) out.push_back(p.get());
    return out;
}

// A plain mean of the LUFS figures, each sound weighing the same whatever its length. Undecoded
// sounds are skipped, and a kind without any gives 0.
double meanOfKind(const std::vector<Measured>& all, const std::string& kind) {
    double sum = 0.0;
    int count = 0;
    for (const Measured& m : all)
        if (m.entry.kind == kind && m.loudness) sum += m.loudness->integratedLufs, ++count;
    return count ? sum / count : 0.0;
}

// Writes the same sample to every channel of a frame, in the interleaved order that the meter
// reads.
engine::DecodedAudio sine(double hz, double amplitude, double seconds, int rate, int channels) {
    engine::DecodedAudio audio{rate, channels, {}};
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        for (int c = 0; c < channels; ++c)
            audio.samples.push_back(static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return audio;
}

TEST(Loudness, TheMeterReadsBS1770sCalibrationTones) {
    // a 997 Hz sine at full scale on one channel reads -3.01 LUFS; each channel adds its power
    struct Case {
        engine::DecodedAudio audio;
        double lufs;
        double dbtp;
    };
    // Amplitude 0.1 is 20 dB under full scale, so -3.01 becomes -23.01. A second equal channel
    // doubles the power, adding 3.01 for -20.0, and a quarter of the power takes off 6.02 for
    // -29.03. The peak depends on neither channel count nor length. The differing rates show that
    // the filters adapt to them.
    const Case cases[] = {{sine(997, 1.0, 3.0, 48000, 1), -3.01, 0.0},
                          {sine(997, 0.1, 3.0, 22050, 1), -23.01, -20.0},
                          {sine(997, 0.1, 3.0, 44100, 2), -20.0, -20.0},
                          // a tenth of a second is measured over one 400 ms block: a quarter of its power
                          {sine(997, 0.1, 0.1, 22050, 1), -29.03, -20.0}};
    for (const Case& c : cases) {
        const Loudness measured = measureLoudness(c.audio);
        EXPECT_NEAR(measured.integratedLufs, c.lufs, 0.1) << c.audio.sampleRate << " Hz, " << c.audio.frames() << " frames";
        EXPECT_NEAR(measured.truePeakDbtp, c.dbtp, 0.1) << c.audio.sampleRate << " Hz, " << c.audio.frames() << " frames";
    }
}

TEST(Loudness, EverySoundStandsInItsRolesBandWithRoomUnderClipping) {
    const std::vector<Measured> all = measureEverySound();
    // Guards against a short or empty list, with which the loop below would pass having checked
    // little or nothing.
    ASSERT_GT(all.size(), 30u);
    std::printf("%-46s %-10s %9s %9s\n", "sound", "role", "LUFS", "dBTP");
    for (const Measured& m : all) {
        SCOPED_TRACE(m.entry.name);
        // Must stop the test here, since the lines below read the loudness.
        ASSERT_TRUE(m.loudness) << "does not decode";
        const Band band = kBands.at(m.entry.kind);
        std::printf("%-46s %-10s %9.1f %9.1f\n", m.entry.name.c_str(), m.entry.kind.c_str(),
                    m.loudness->integratedLufs, m.loudness->truePeakDbtp);
        EXPECT_GE(m.loudness->integratedLufs, band.lowLufs) << "too quiet for a " << m.entry.kind;
        EXPECT_LE(m.loudness->integratedLufs, band.highLufs) << "too loud for a " << m.entry.kind;
        EXPECT_LE(m.loudness->truePeakDbtp, kTruePeakCeilingDbtp) << "peaks too near clipping";
    }
}

TEST(Loudness, EffectsSitAStepUnderTheVoicesAndTheMusicUnderBoth) {
    const std::vector<Measured> all = measureEverySound();
    const double voices = meanOfKind(all, "voice"), effects = meanOfKind(all, "effect");
    // Tighter than the bands, which alone would let a voice and an effect lie anywhere from 2 to 6
    // LU apart.
    EXPECT_GE(voices - effects, 3.0);
    EXPECT_LE(voices - effects, 5.0);
    for (const Measured& m : all) {
        // Music that does not decode is passed over here; the band test reports it.
        if (m.entry.kind != "music" || !m.loudness) continue;
        // With the effects averaging -20 LUFS, each piece of music has to read below -22.
        EXPECT_LT(m.loudness->integratedLufs, effects - 2.0) << m.entry.name << " is not under the effects";
    }
}

}  // namespace
}  // namespace asset_tests
