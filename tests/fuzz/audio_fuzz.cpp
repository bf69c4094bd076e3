// The engine's sound decoding on any bytes, named as the game names its sounds:
// ".m4a" when the bytes start like an MP4 file, ".mp3" otherwise.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/audio/decode_audio.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool mp4 = size >= 8 && std::memcmp(data + 4, "ftyp", 4) == 0;
    const std::string path = fuzz::writeScratchFile(mp4 ? "sound.m4a" : "sound.mp3", data, size);
    // As the mixer asks for it, and as the file is.
    engine::decodeAudioFile(path, {44100, 2});
    engine::decodeAudioFile(path);
    return 0;
}
