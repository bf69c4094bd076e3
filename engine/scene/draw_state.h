#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {

// A running 64-bit hash of everything that decides how the scene
// looks: equal hashes, the same picture. Lets a host skip drawing a frame that
// would come out as the last one did.
class DrawStateHash {
public:
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) && (sizeof(T) <= sizeof(uint64_t))
    void add(T value) {
        // One word a value: the whole scene is hashed every frame.
        uint64_t word = 0;
        std::memcpy(&word, &value, sizeof value);
        mix(word);
    }
    void add(const std::string& text);
    uint64_t value() const { return value_; }

private:
    // A multiply carries low bits up; the shift brings high ones back down.
    void mix(uint64_t word) {
        value_ = (value_ ^ word) * 1099511628211ull;
        value_ ^= value_ >> 32;
    }
    uint64_t value_ = 14695981039346656037ull;
};

// Pixels that change outside the nodes' own state (drawing into a render
// texture, a particle system's step) bump this revision; the director hashes it
// with the scene.
void notePictureContentChange();
uint64_t pictureContentRevision();

}  // namespace engine
