/*
 * Produces encoded test tones by running ffmpeg through the shell, and estimates the frequency of
 * a tone from its samples.
 */
#include "test_sounds.h"

#include <cstdlib>
#include <stdexcept>

namespace chalk_test {

std::string makeTone(const std::string& path, int frequency, double seconds, int sampleRate, int channels) {
    std::string codec = path.ends_with(".mp3") ? "libmp3lame" : "aac";
    std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i 'sine=frequency=" +
                          std::to_string(frequency) + ":duration=" + std::to_string(seconds) +
                          ":sample_rate=" + std::to_string(sampleRate) + "' -ac " + std::to_string(channels) +
                          " -c:a " + codec + " '" + path + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
    return path;
}

double estimateFrequency(const float* samples, size_t frames, int channels, int sampleRate) {
    size_t crossings = 0;
    for (size_t i = 1; i < frames; ++i) {
        float before = samples[(i - 1) * static_cast<size_t>(channels)];
        float now = samples[i * static_cast<size_t>(channels)];
        // Zero counts as positive, so a run of -1, 0, 1 is one crossing and not two.
        if ((before < 0) != (now < 0)) ++crossings;
    }
    // A sine crosses zero twice per cycle: 880 crossings in 44100 frames at 44100 Hz make 440.
    // With no frames the result is not a number.
    return static_cast<double>(crossings) / 2.0 / (static_cast<double>(frames) / sampleRate);
}

}  // namespace chalk_test
