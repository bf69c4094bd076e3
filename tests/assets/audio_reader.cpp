#include "assets/audio_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>

#include "engine/audio/decode_audio.h"

namespace asset_tests {

namespace {

// The container's and the audio codec's names, as libavformat finds them.
bool probe(const std::string& path, DecodedSound& sound) {
    // libav notes that it trimmed the MP3 encoder's padding; only errors matter here
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    const AVCodec* codec = nullptr;
    const bool found = avformat_find_stream_info(format, nullptr) >= 0 &&
                       av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0) >= 0 && codec;
    if (found) {
        sound.container = format->iformat->name;
        sound.codec = codec->name;
    }
    avformat_close_input(&format);
    return found;
}

}  // namespace

double DecodedSound::peak() const { return peakOver(0, samples.size()); }

double DecodedSound::peakOver(std::size_t from, std::size_t count) const {
    double p = 0;
    for (std::size_t i = from; i < std::min(samples.size(), from + count); ++i) p = std::max(p, std::fabs(double(samples[i])));
    return p;
}

double DecodedSound::rms() const { return rmsOver(0, samples.size()); }

double DecodedSound::rmsOver(std::size_t from, std::size_t count) const {
    double sum = 0;
    const std::size_t end = std::min(samples.size(), from + count);
    for (std::size_t i = from; i < end; ++i) sum += double(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0;
}

std::optional<DecodedSound> decodeSound(const std::string& path) {
    DecodedSound sound;
    if (!probe(path, sound)) return std::nullopt;
    // the samples come the way the game hears them: through the engine's own decoding
    std::optional<engine::DecodedAudio> audio = engine::decodeAudioFile(path, engine::DecodeTarget{0, 1});
    if (!audio) return std::nullopt;
    sound.sampleRate = audio->sampleRate;
    sound.samples = std::move(audio->samples);
    return sound;
}

}  // namespace asset_tests
