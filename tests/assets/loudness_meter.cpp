/*
 * Turns decoded interleaved samples into a gated loudness and an oversampled peak. After input
 * without channels or a sample rate is turned away, two independent passes run over the same
 * audio. The loudness pass filters each channel, adds the squared outputs into one power track,
 * averages that over overlapping blocks and gates the blocks twice. The peak pass reads the
 * unfiltered samples. Filter state is made afresh for each channel, so nothing carries over
 * between channels or calls.
 */
#include "assets/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace asset_tests {

namespace {

// Second-order filter with its coefficients scaled so that a0 is 1. z1 and z2 hold the past, so
// one instance serves one channel and must see its samples in order.
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    double step(double x) {
        const double y = b0 * x + z1;
        // This needs z2 from the previous sample, so it has to run before the next line overwrites
        // z2.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting filter, made for any sample rate by the bilinear
// transform of the analogue filters that BS.1770 specifies at 48 kHz.
Biquad highShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    // vh is the shelf gain as an amplitude ratio, about 1.585 for 4 dB. The filter reaches it at
    // half the sample rate and has gain 1 at zero frequency.
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset in the recording adds no lasting
// loudness.
Biquad highPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A mean square of zero gives minus infinity, which fails the gate's comparison, so silent blocks
// drop out without a special case.
double lufsOf(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

double integrated(const engine::DecodedAudio& audio) {
    const auto channels = static_cast<size_t>(audio.channels);
    // At 48000 Hz a block is 19200 frames and the hop 4800, so neighbouring blocks share three
    // quarters of their frames.
    const size_t block = static_cast<size_t>(std::lround(0.4 * audio.sampleRate));
    const size_t hop = block / 4;
    const size_t frames = std::max(audio.frames(), block);
    // squared K-weighted samples summed over the channels, frame by frame
    std::vector<double> power(frames, 0.0);
    for (size_t c = 0; c < channels; ++c) {
        // New filters for each channel; reusing them would let one channel's tail ring into the
        // next.
        Biquad shelf = highShelf(audio.sampleRate), pass = highPass(audio.sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            const double x = i < audio.frames() ? audio.samples[i * channels + c] : 0.0;
            const double y = pass.step(shelf.step(x));
            power[i] += y * y;
        }
    }
    std::vector<double> blocks;
    // Only whole blocks count and a shorter tail is left out: 3 s at 48000 Hz gives (144000 -
    // 19200) / 4800 + 1 = 27 blocks.
    for (size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Averages the power of the blocks over the threshold, not their decibel values, and gives 0
    // when none passes.
    auto gatedMean = [&](double thresholdLufs) {
        double sum = 0.0;
        size_t count = 0;
        for (double z : blocks)
            if (lufsOf(z) > thresholdLufs) sum += z, ++count;
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return -70.0;
    // The second gate is relative to the first result. The loudest block is at least as loud as
    // the mean, so one block or more passes and the logarithm below gets a positive value.
    const double gated = gatedMean(lufsOf(ungated) - 10.0);
    return lufsOf(gated);
}

// Peak of the signal oversampled four times with a windowed-sinc interpolator.
double truePeak(const engine::DecodedAudio& audio) {
    constexpr int factor = 4, halfTaps = 12;
    // Row p holds the 24 taps that estimate the signal p/4 of a sample after a given one. Row 0
    // gives back the sample itself, so the original peaks are covered too.
    std::vector<std::vector<double>> phases(factor);
    for (int p = 0; p < factor; ++p) {
        for (int t = -halfTaps + 1; t <= halfTaps; ++t) {
            const double x = t - static_cast<double>(p) / factor;
            const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / halfTaps);
            phases[p].push_back(sinc * window);
        }
    }
    const auto channels = static_cast<size_t>(audio.channels);
    const size_t frames = audio.frames();
    double peak = 0.0;
    // one channel at a time, with silence around it for the filter's reach
    std::vector<double> padded(frames + 2 * halfTaps, 0.0);
    for (size_t c = 0; c < channels; ++c) {
        for (size_t i = 0; i < frames; ++i) padded[i + halfTaps] = audio.samples[i * channels + c];
        for (size_t i = 0; i < frames; ++i) {
            // The taps start 11 samples before sample i, which sits at padded[i + 12]. For the
            // last i they end exactly on the last padded element.
            const double* around = &padded[i + 1];
            for (const std::vector<double>& taps : phases) {
                double v = 0.0;
                for (size_t t = 0; t < taps.size(); ++t) v += taps[t] * around[t];
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    // The floor keeps the logarithm finite: silence reads -180 dB.
    return 20.0 * std::log10(std::max(peak, 1e-9));
}

}  // namespace

Loudness measureLoudness(const engine::DecodedAudio& audio) {
    // The same figures that pure silence gives.
    if (audio.channels <= 0 || audio.sampleRate <= 0) return {-70.0, -180.0};
    return {integrated(audio), truePeak(audio)};
}

}  // namespace asset_tests
