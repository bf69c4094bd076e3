#include "game/studio/ring_counters.h"

#include <sys/stat.h>

#include <array>
#include <ctime>

#include "game/app/game_state.h"
#include "game/studio/gallery_ring.h"
#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

namespace gallery_ring {

namespace {

struct Counters {
    int lastSlot = 0;
    int saves = 0;
};

struct SlotFile {
    bool present = false;
    timespec modified{};
};

using SlotFiles = std::array<SlotFile, kSlotCount>;

const SlotFile& slotFile(const SlotFiles& files, int slot) { return files[static_cast<std::size_t>(slot - 1)]; }

// Only a regular file is a drawing: a link or anything else in a slot's
// place is not the game's, and a save replaces it.
SlotFiles readSlotFiles() {
    SlotFiles files{};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string path = slotPath(slot);
        struct stat info {};
        if (path.empty() || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files[static_cast<std::size_t>(slot - 1)] = {true, info.st_mtim};
    }
    return files;
}

bool newer(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

int highestDrawing(const SlotFiles& files) {
    for (int slot = kSlotCount; slot >= 1; --slot)
        if (slotFile(files, slot).present) return slot;
    return 0;
}

// What saves leave: a count of saves, and the slot written last, which
// equals the count until the ring is full (0 after the full notice).
bool whole(const Counters& counters) {
    if (counters.saves < 0 || counters.lastSlot < 0 || counters.lastSlot > kSlotCount) return false;
    return counters.saves >= kSlotCount || counters.lastSlot == counters.saves;
}

bool fitFiles(const Counters& counters, const SlotFiles& files) {
    if (!whole(counters)) return false;
    // A drawing the gallery would not show, and the next save would reach
    // before its turn.
    if (highestDrawing(files) > filledSlots(counters.saves)) return false;
    // A count that ends on an empty slot, as a save killed after storing its
    // keys leaves it.
    const bool roundTheRing = counters.saves >= kSlotCount;
    return roundTheRing || counters.saves == 0 || slotFile(files, counters.saves).present;
}

// The drawing written last of a full ring. Of drawings with the same time
// (a coarse clock), the last of their run in ring order.
int newestDrawing(const SlotFiles& files) {
    int latest = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const SlotFile& file = slotFile(files, slot);
        if (file.present && (latest == 0 || newer(file.modified, slotFile(files, latest).modified))) latest = slot;
    }
    if (latest == 0) return 0;
    const timespec time = slotFile(files, latest).modified;
    int newest = latest;
    for (int next = newest % kSlotCount + 1; next != latest; next = next % kSlotCount + 1) {
        const SlotFile& file = slotFile(files, next);
        if (!file.present || newer(time, file.modified)) break;
        newest = next;
    }
    return newest;
}

Counters fromFiles(const Counters& stored, const SlotFiles& files) {
    const int highest = highestDrawing(files);
    if (highest < kSlotCount) return {highest, highest};
    return {newestDrawing(files), stored.saves >= kSlotCount ? stored.saves : kSlotCount};
}

}  // namespace

void repairCounters(engine::SettingsStore& settings) {
    const Counters stored{settings.getInt(kPhotoMain), settings.getInt(kPhotoCheck)};
    const SlotFiles files = readSlotFiles();
    const bool anyDrawing = highestDrawing(files) > 0;
    const bool fit = fitFiles(stored, files);
    // Without it the main menu offers no way to the drawings.
    const bool galleryOffered = !anyDrawing || settings.getInt(kDrawingComesFromHomeScreen) == 1;
    if (fit && galleryOffered) return;

    if (!fit) {
        const Counters repaired = fromFiles(stored, files);
        engine::log("gallery: the counters %d/%d do not fit the drawings on disk, now %d/%d", stored.lastSlot,
                    stored.saves, repaired.lastSlot, repaired.saves);
        settings.setInt(kPhotoMain, repaired.lastSlot);
        settings.setInt(kPhotoCheck, repaired.saves);
    }
    if (anyDrawing) settings.setInt(kDrawingComesFromHomeScreen, 1);
    if (!settings.flush()) engine::log("gallery: the repaired counters could not be stored");
}

}  // namespace gallery_ring
