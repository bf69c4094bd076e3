/*
 * Maps slot numbers to file paths and a count of saves to slot and frame counts.
 */
#include "game/studio/gallery_ring.h"

#include <algorithm>

#include "engine/files/file_system.h"

namespace gallery_ring {

std::string slotFileName(int slot) { return "Photo_click_" + std::to_string(slot) + ".png"; }

std::string slotPath(int slot) {
    // Without a path the result is empty, which callers must test before reading.
    return engine::FileSystem::instance().writablePath(slotFileName(slot)).value_or(std::string());
}

int filledSlots(int saves) { return std::clamp(saves, 0, kSlotCount); }

int galleryFrames(int saves) { return saves < 1 ? kSlotCount : filledSlots(saves); }

}  // namespace gallery_ring
