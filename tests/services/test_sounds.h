#pragma once

#include <string>

namespace chalk_test {

// Writes a sine tone with the ffmpeg command-line tool, encoded by the codec
// its extension implies (.mp3 with LAME, .m4a with AAC). Returns the path.
std::string makeTone(const std::string& path, int frequency, double seconds, int sampleRate, int channels);

// Zero crossings of one channel of interleaved samples, turned into a frequency.
double estimateFrequency(const float* samples, size_t frames, int channels, int sampleRate);

}  // namespace chalk_test
