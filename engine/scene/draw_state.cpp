/*
 * Hashes strings word by word and keeps one program-wide count of picture content changes.
 */
#include "engine/scene/draw_state.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t contentRevision = 0;
}  // namespace

void DrawStateHash::add(const std::string& text) {
    // The length goes in first, so zero padding in the last word can't pass for real zero bytes.
    add(text.size());
    for (std::size_t i = 0; i < text.size(); i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, std::min(sizeof word, text.size() - i));
        mix(word);
    }
}

void notePictureContentChange() { ++contentRevision; }

uint64_t pictureContentRevision() { return contentRevision; }

}  // namespace engine
