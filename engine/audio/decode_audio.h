#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A whole sound in memory: interleaved float samples in -1..1.
struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double durationSeconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// What to convert to; zero keeps the file's own rate or channel count.
struct DecodeTarget {
    int sampleRate = 0;
    int channels = 0;
};

// Decodes a sound file of any format FFmpeg reads (MP3 and M4A/AAC alike).
// Nothing when the file is missing or holds no decodable audio; then problem,
// if given, says why.
std::optional<DecodedAudio> decodeAudioFile(const std::string& path, DecodeTarget target = {},
                                            std::string* problem = nullptr);

}  // namespace engine
