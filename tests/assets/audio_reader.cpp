#include "assets/audio_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

namespace asset_tests {

namespace {

// Owns the libav objects of one decode, so every way out frees them.
struct Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Decoder() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

bool drain(Decoder& d, std::vector<float>& out) {
    while (true) {
        const int status = avcodec_receive_frame(d.codec, d.frame);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
        if (status < 0) return false;
        std::vector<float> mono(static_cast<std::size_t>(d.frame->nb_samples) + 64);
        uint8_t* outputs[] = {reinterpret_cast<uint8_t*>(mono.data())};
        const int converted = swr_convert(d.resampler, outputs, static_cast<int>(mono.size()),
                                          const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
        if (converted < 0) return false;
        out.insert(out.end(), mono.begin(), mono.begin() + converted);
        av_frame_unref(d.frame);
    }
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
    // libav notes that it trimmed the MP3 encoder's padding; only errors matter here
    av_log_set_level(AV_LOG_ERROR);
    Decoder d;
    if (avformat_open_input(&d.format, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    if (avformat_find_stream_info(d.format, nullptr) < 0) return std::nullopt;
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return std::nullopt;
    d.codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(d.codec, d.format->streams[stream]->codecpar);
    if (avcodec_open2(d.codec, codec, nullptr) < 0) return std::nullopt;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&d.resampler, &mono, AV_SAMPLE_FMT_FLT, d.codec->sample_rate, &d.codec->ch_layout,
                            d.codec->sample_fmt, d.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(d.resampler) < 0)
        return std::nullopt;

    DecodedSound sound;
    sound.container = d.format->iformat->name;
    sound.codec = codec->name;
    sound.sampleRate = d.codec->sample_rate;
    while (av_read_frame(d.format, d.packet) >= 0) {
        if (d.packet->stream_index == stream && avcodec_send_packet(d.codec, d.packet) < 0) return std::nullopt;
        av_packet_unref(d.packet);
        if (!drain(d, sound.samples)) return std::nullopt;
    }
    avcodec_send_packet(d.codec, nullptr);
    if (!drain(d, sound.samples)) return std::nullopt;
    return sound;
}

}  // namespace asset_tests
