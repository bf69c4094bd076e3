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
// should hold, in the order they were saved.
class RingLedger {
public:
    RingLedger(std::string dataDir, Figures& figures) : dataDir_(std::move(dataDir)), figures_(figures) {}

    // A save the game reported finished into `slot`: its file as it is now.
    void recordSave(int slot);
    // After a run that ended by itself: every slot against the ledger, and
    // against the slots the gallery read (`shown`). A drawing the game saved
    // but could not report before the kill is taken in when it sits where the
    // ledger expects the next save.
    void checkSlots(const std::set<int>& shown);
    bool empty() const;

private:
    struct Drawing {
        std::size_t content = 0;
        long order = 0;
    };
    std::optional<std::size_t> contentOf(int slot) const;
    // Whether a save may write over the slot now: it is empty, or the ring is
    // full and it holds the oldest drawing.
    bool turnOf(int slot) const;
    int nextSlot() const;
    std::optional<Drawing>& at(int slot) { return ring_[static_cast<std::size_t>(slot - 1)]; }
    const std::optional<Drawing>& at(int slot) const { return ring_[static_cast<std::size_t>(slot - 1)]; }

    std::string dataDir_;
    Figures& figures_;
    std::array<std::optional<Drawing>, 40> ring_{};
    long order_ = 0;
};

// Every file of the data folder: the settings file and every picture whole,
// no temporary file left. Adds what it finds to `figures`.
void checkFiles(const std::string& dataDir, Figures& figures);

}  // namespace kill_test
