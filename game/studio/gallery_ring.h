#pragma once

#include <string>

// The gallery ring: forty slots of saved drawings, "Photo_click_1.png" to
// "Photo_click_40.png" in the writable directory, with the settings keys
// "Photo_main" (the slot written last, 0 for none) and "Photo_check" (the
// number of saves). Free drawing writes it and the gallery reads it.
namespace gallery_ring {

inline constexpr int kSlotCount = 40;

// "Photo_click_%d.png" of the slot.
std::string slotFileName(int slot);
// The slot's file in the writable directory.
std::string slotPath(int slot);

// How many slots hold a drawing for a "Photo_check" of `saves`: none for a
// count of 0 or below, all forty once the ring has been round.
int filledSlots(int saves);

// How many frames the gallery shows for it: one per saved drawing, and all
// forty, empty, when there is no count of saves (0 or below).
int galleryFrames(int saves);

}  // namespace gallery_ring
