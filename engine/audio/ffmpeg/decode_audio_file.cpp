#include "engine/audio/decode_audio.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/files/file_system.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine {

namespace {

std::string describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(error, text, sizeof text);
    return text;
}

// Far more than the game's longest sound (0.6 MB of music): a larger file is
// not one of its sounds and is not read.
constexpr std::size_t kMostSoundBytes = 32u << 20;
constexpr int kInputBufferBytes = 64 * 1024;

// The file's bytes, read once (only a regular file, never waiting on a FIFO),
// as FFmpeg reads and seeks them.
struct MemoryInput {
    std::string bytes;
    std::size_t at = 0;

    static int read(void* opaque, uint8_t* buffer, int size) {
        auto* input = static_cast<MemoryInput*>(opaque);
        const std::size_t count = std::min(static_cast<std::size_t>(size), input->bytes.size() - input->at);
        if (count == 0) return AVERROR_EOF;
        std::memcpy(buffer, input->bytes.data() + input->at, count);
        input->at += count;
        return static_cast<int>(count);
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* input = static_cast<MemoryInput*>(opaque);
        const auto size = static_cast<int64_t>(input->bytes.size());
        if (whence & AVSEEK_SIZE) return size;
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: break;
            case SEEK_CUR: to += static_cast<int64_t>(input->at); break;
            case SEEK_END: to += size; break;
            default: return AVERROR(EINVAL);
        }
        if (to < 0 || to > size) return AVERROR(EINVAL);
        input->at = static_cast<std::size_t>(to);
        return to;
    }
};

// FFmpeg's MP3 and AAC decoders, in both their float and fixed-point builds.
constexpr const char* kDecoders = "mp3float,mp3,aac,aac_fixed";

// Owns the FFmpeg objects of one decode; each is freed whatever way it ends.
class Decoder {
public:
    ~Decoder() {
        swr_free(&resampler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
        if (io_) av_freep(&io_->buffer);
        avio_context_free(&io_);
    }

    std::optional<DecodedAudio> run(const std::string& path, DecodeTarget target, std::string& problem) {
        std::string unread;
        std::optional<std::string> bytes = FileSystem::readFileOfAtMost(path, kMostSoundBytes, &unread);
        if (!bytes) return fail(problem, "cannot open: " + unread);
        input_.bytes = std::move(*bytes);
        // The game's sounds are MP3 and AAC in MP4 (".m4a"), read from memory:
        // nothing else is probed, decoded or opened, so a planted file cannot
        // reach another demuxer, another file or the network.
        AVDictionary* limits = nullptr;
        av_dict_set(&limits, "format_whitelist", "mp3,mov,mp4,m4a", 0);
        av_dict_set(&limits, "protocol_whitelist", "file", 0);
        av_dict_set(&limits, "codec_whitelist", kDecoders, 0);
        format_ = avformat_alloc_context();
        auto* buffer = static_cast<unsigned char*>(av_malloc(kInputBufferBytes));
        io_ = buffer ? avio_alloc_context(buffer, kInputBufferBytes, 0, &input_, MemoryInput::read, nullptr,
                                          MemoryInput::seek)
                     : nullptr;
        if (!io_) av_free(buffer);
        if (!format_ || !io_) {
            av_dict_free(&limits);
            return fail(problem, "out of memory");
        }
        format_->pb = io_;
        int opened = avformat_open_input(&format_, path.c_str(), nullptr, &limits);
        av_dict_free(&limits);
        if (opened < 0) return fail(problem, "cannot open: " + describe(opened));
        if (int error = avformat_find_stream_info(format_, nullptr); error < 0)
            return fail(problem, "cannot read: " + describe(error));
        const AVCodec* codec = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return fail(problem, "holds no audio we can decode");
        codec_ = avcodec_alloc_context3(codec);
        AVDictionary* decoders = nullptr;
        av_dict_set(&decoders, "codec_whitelist", kDecoders, 0);
        const bool started = codec_ && avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) >= 0 &&
                             avcodec_open2(codec_, codec, &decoders) >= 0;
        av_dict_free(&decoders);
        if (!started) return fail(problem, "cannot start its decoder");
        if (!openResampler(target)) return fail(problem, "cannot convert its samples");
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!frame_ || !packet_) return fail(problem, "out of memory");

        while (av_read_frame(format_, packet_) >= 0) {
            // A damaged packet is skipped; the rest of the sound still plays.
            if (packet_->stream_index == stream_ && avcodec_send_packet(codec_, packet_) >= 0) receiveFrames();
            av_packet_unref(packet_);
        }
        avcodec_send_packet(codec_, nullptr);
        receiveFrames();
        convert(nullptr, 0);
        if (audio_.samples.empty()) return fail(problem, "holds no decodable audio");
        return std::move(audio_);
    }

private:
    bool openResampler(DecodeTarget target) {
        AVChannelLayout input{};
        if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&input, codec_->ch_layout.nb_channels);
        else if (av_channel_layout_copy(&input, &codec_->ch_layout) < 0)
            return false;
        audio_.sampleRate = target.sampleRate > 0 ? target.sampleRate : codec_->sample_rate;
        audio_.channels = target.channels > 0 ? target.channels : input.nb_channels;
        AVChannelLayout output{};
        av_channel_layout_default(&output, audio_.channels);
        inputChannels_ = input.nb_channels;
        inputRate_ = codec_->sample_rate;
        inputFormat_ = codec_->sample_fmt;
        int error = swr_alloc_set_opts2(&resampler_, &output, AV_SAMPLE_FMT_FLT, audio_.sampleRate, &input,
                                        codec_->sample_fmt, codec_->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&input);
        av_channel_layout_uninit(&output);
        return error >= 0 && audio_.channels > 0 && audio_.sampleRate > 0 && swr_init(resampler_) >= 0;
    }

    void receiveFrames() {
        while (avcodec_receive_frame(codec_, frame_) >= 0) {
            // A damaged stream can change its channels or rate part-way; the
            // resampler would read planes such a frame does not have.
            const bool asOpened = frame_->ch_layout.nb_channels == inputChannels_ &&
                                  frame_->sample_rate == inputRate_ && frame_->format == inputFormat_;
            if (asOpened) convert(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
            av_frame_unref(frame_);
        }
    }

    // With no input, drains what the resampler still holds.
    void convert(const uint8_t** input, int inputFrames) {
        int room = swr_get_out_samples(resampler_, inputFrames);
        if (room <= 0) return;
        size_t used = audio_.samples.size();
        audio_.samples.resize(used + static_cast<size_t>(room) * static_cast<size_t>(audio_.channels));
        auto* output = reinterpret_cast<uint8_t*>(audio_.samples.data() + used);
        int produced = swr_convert(resampler_, &output, room, input, inputFrames);
        audio_.samples.resize(used + static_cast<size_t>(produced > 0 ? produced : 0) *
                                         static_cast<size_t>(audio_.channels));
    }

    static std::nullopt_t fail(std::string& problem, std::string what) {
        problem = std::move(what);
        return std::nullopt;
    }

    MemoryInput input_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    int inputChannels_ = 0;
    int inputRate_ = 0;
    int inputFormat_ = AV_SAMPLE_FMT_NONE;
    DecodedAudio audio_;
};

}  // namespace

std::optional<DecodedAudio> decodeAudioFile(const std::string& path, DecodeTarget target, std::string* problem) {
    // FFmpeg would print its own complaints to standard error; callers log ours once per file.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    std::string why;
    std::optional<DecodedAudio> audio = Decoder().run(path, target, why);
    if (!audio && problem) *problem = why;
    return audio;
}

}  // namespace engine
