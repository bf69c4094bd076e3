#pragma once

#include "engine/audio/decode_audio.h"

namespace asset_tests {

// Loudness as EBU R128 measures it (ITU-R BS.1770): K-weighted, gated integrated
// loudness in LUFS and the true peak in dBTP, found by 4x oversampling.
struct Loudness {
    double integratedLufs = 0.0;
    double truePeakDbtp = 0.0;
};

// A sound shorter than one 400 ms gating block is measured padded with silence to one
// block, as the asset generator measures it.
Loudness measureLoudness(const engine::DecodedAudio& audio);

}  // namespace asset_tests
