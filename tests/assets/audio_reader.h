#pragma once

#include <optional>
#include <string>
#include <vector>

namespace asset_tests {

// A sound decoded through the engine's decoding, mixed to mono floats, with the names
// libavformat gives its container and codec.
struct DecodedSound {
    std::string container;  // libavformat's name of the format, e.g. "mp3" or "mov,mp4,m4a,3gp,3g2,mj2"
    std::string codec;      // e.g. "mp3" or "aac"
    int sampleRate = 0;
    std::vector<float> samples;

    double seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
    double peak() const;
    double rms() const;
    double peakOver(std::size_t from, std::size_t count) const;
    double rmsOver(std::size_t from, std::size_t count) const;
};

std::optional<DecodedSound> decodeSound(const std::string& path);

}  // namespace asset_tests
