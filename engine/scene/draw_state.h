#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// A running 64-bit hash (FNV-1a) of everything that decides how the scene
// looks: equal hashes, the same picture. Lets a host skip drawing a frame that
// would come out as the last one did.
class DrawStateHash {
public:
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>
    void add(T value) {
        addBytes(&value, sizeof value);
    }
    void add(const std::string& text);
    uint64_t value() const { return value_; }

private:
    void addBytes(const void* bytes, std::size_t count);
    uint64_t value_ = 14695981039346656037ull;
};

// Pixels that change outside the nodes' own state (drawing into a render
// texture, a particle system's step) bump this revision; the director hashes it
// with the scene.
void notePictureContentChange();
uint64_t pictureContentRevision();

}  // namespace engine
