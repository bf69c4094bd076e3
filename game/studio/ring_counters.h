#pragma once

namespace engine {
class SettingsStore;
}

namespace gallery_ring {

// Brings "Photo_main" and "Photo_check" in line with the drawings in the
// writable directory, once at launch. Counters that are whole and fit the
// files are kept as they are, whatever the files' times say. Counters that
// are missing, damaged or contradicted by the files (a drawing past the
// count, or no drawing in the slot the count ends on) are rebuilt from the
// files alone and stored: before the ring has come round the highest slot
// is the newest; once slot 40 holds a drawing, the newest is the one written
// last by modification time. Either way the next save goes to the slot after
// the newest, and the gallery shows every slot up to the highest.
void repairCounters(engine::SettingsStore& settings);

}  // namespace gallery_ring
