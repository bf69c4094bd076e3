#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>

// What the killed runs left, counted against what the game said it saved.
namespace kill_test {

struct Figures {
    int kills = 0;
    // Kills that came after a save had begun and before it ended.
    int killsInSaves = 0;
    int savesReported = 0;
    int unreadableFiles = 0;
    int strayTemporaries = 0;
    // A drawing the game reported saved that is no longer on disk, or is on
    // disk but not shown by the gallery.
    int lost = 0;
    int hidden = 0;
    // A drawing written over by a later save before the ring came round to it.
    int overwritten = 0;
    int mostRacePhotographs = 0;
};

// The gallery ring as the game's own reports built it: the drawing each slot
// should hold, and the slot the ring's schedule writes next. A save may write
// over a drawing only in that slot, or in the one after it when a kill cut
// the save before short after it had taken its slot but before its picture
// was in place: the skipped slot keeps its older drawing a round longer.
class RingLedger {
public:
    RingLedger(std::string dataDir, Figures& figures) : dataDir_(std::move(dataDir)), figures_(figures) {}

    // A save the game reported finished into `slot`: its file as it is now.
    void recordSave(int slot);
    // After a killed run and a restart that ended by itself: every slot against
    // the ledger, and against the slots the gallery read (`shown`). A drawing
    // the game saved but could not report before the kill is taken in when it
    // sits in the slot the schedule writes next.
    void checkSlots(const std::set<int>& shown);
    bool empty() const;

private:
    std::optional<std::size_t> contentOf(int slot) const;
    bool dueNext(int slot) const;
    std::optional<std::size_t>& at(int slot) { return ring_[static_cast<std::size_t>(slot - 1)]; }

    std::string dataDir_;
    Figures& figures_;
    std::array<std::optional<std::size_t>, 40> ring_{};
    int next_ = 1;
    bool mayHaveSkipped_ = false;
};

// Every file of the data folder: the settings file and every picture whole,
// no temporary file left. Adds what it finds to `figures`.
void checkFiles(const std::string& dataDir, Figures& figures);

}  // namespace kill_test
