/*
 * Folds bytes one by one into a running 64-bit hash, and keeps one shared counter that callers
 * raise when picture content changes.
 */
#include "engine/scene/draw_state.h"

namespace engine {

namespace {
uint64_t contentRevision = 0;
}  // namespace

void DrawStateHash::add(const std::string& text) {
    // The length goes in first, so "ab" then "c" hashes different bytes from "a" then "bc".
    add(text.size());
    addBytes(text.data(), text.size());
}

void DrawStateHash::addBytes(const void* bytes, std::size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) value_ = (value_ ^ byte[i]) * 1099511628211ull;
}

void notePictureContentChange() { ++contentRevision; }

uint64_t pictureContentRevision() { return contentRevision; }

}  // namespace engine
