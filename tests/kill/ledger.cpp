/*
 * Keeps a model of the forty gallery slots, fed by the saves reported during a run, and compares
 * it with the disk once the game has restarted. Pictures are compared by a hash of the file's
 * bytes, so no copies are kept. A mismatch is printed to stderr and counted in the shared Figures
 * instead of stopping the run, and the model then takes over what the disk holds.
 */
#include "kill/ledger.h"

#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/settings/settings_format.h"

namespace kill_test {

namespace {

// lstat does not follow links, so a symbolic link counts as no file, just like a folder or a
// missing path.
std::optional<std::string> regularFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool wholePng(const std::string& path) {
    // Cairo returns a surface even when decoding fails, one in an error state, so the status tells
    // the result and the surface is destroyed in both cases.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const bool whole = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return whole;
}

bool racePhotograph(const std::string& name) {
    return name.starts_with("Photo_click_1001") && name.ends_with(".png");
}

}  // namespace

std::optional<std::size_t> RingLedger::contentOf(int slot) const {
    const std::optional<std::string> bytes = regularFile(dataDir_ + "Photo_click_" + std::to_string(slot) + ".png");
    if (!bytes) return std::nullopt;
    return std::hash<std::string>{}(*bytes);
}

bool RingLedger::empty() const {
    return std::none_of(ring_.begin(), ring_.end(), [](const auto& d) { return d.has_value(); });
}

// After slot 40 comes 1: with next_ at 40 and a possible skip, slots 40 and 1 are both due.
bool RingLedger::dueNext(int slot) const {
    return slot == next_ || (mayHaveSkipped_ && slot == next_ % 40 + 1);
}

void RingLedger::recordSave(int slot) {
    ++figures_.savesReported;
    // Must come before at(), which indexes the array with slot - 1 unchecked.
    if (slot < 1 || slot > 40) {
        std::fprintf(stderr, "kill test: a save into slot %d\n", slot);
        ++figures_.overwritten;
        return;
    }
    // Judged before the slot's entry and next_ change below; an empty slot may be filled in any
    // order.
    if (at(slot) && !dueNext(slot)) {
        std::fprintf(stderr, "kill test: slot %d written over before its turn (slot %d was due)\n", slot, next_);
        ++figures_.overwritten;
    }
    at(slot) = contentOf(slot);
    if (!at(slot)) {
        std::fprintf(stderr, "kill test: slot %d reported saved but not there\n", slot);
        ++figures_.lost;
    }
    next_ = slot % 40 + 1;
    // A reported save fixes the place in the ring again: after slot 7 only slot 8 is due.
    mayHaveSkipped_ = false;
}

void RingLedger::checkSlots(const std::set<int>& shown) {
    for (int slot = 1; slot <= 40; ++slot) {
        const std::optional<std::size_t> content = contentOf(slot);
        std::optional<std::size_t>& expected = at(slot);
        if (expected && !content) {
            std::fprintf(stderr, "kill test: the drawing of slot %d is gone\n", slot);
            ++figures_.lost;
        } else if (content && content != expected) {
            // At most one save can have finished unreported: the one the kill cut short.
            if (expected && !dueNext(slot)) {
                std::fprintf(stderr, "kill test: slot %d holds a drawing out of turn (slot %d was due)\n", slot, next_);
                ++figures_.overwritten;
            }
            next_ = slot % 40 + 1;
        }
        // Writes through the reference into the ring, so a lost or overwritten drawing is counted
        // once and not again after the next restart.
        expected = content;
        if (content && !shown.contains(slot)) {
            std::fprintf(stderr, "kill test: the drawing of slot %d is hidden\n", slot);
            ++figures_.hidden;
        }
    }
    mayHaveSkipped_ = true;
}

void checkFiles(const std::string& dataDir, Figures& figures) {
    int racePhotographs = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().string();
        // Tested before the picture branch, since a name such as a.png.tmp also contains ".png"
        // and would be decoded too.
        if (name.ends_with(".tmp")) {
            std::fprintf(stderr, "kill test: a temporary file stayed: %s\n", name.c_str());
            ++figures.strayTemporaries;
            continue;
        }
        if (!entry.is_regular_file()) continue;
        if (name == "settings.txt") {
            const std::optional<std::string> text = regularFile(path);
            const std::string problem = text ? engine::parseSettings(*text).problem : "unreadable";
            if (!problem.empty()) {
                std::fprintf(stderr, "kill test: settings.txt: %s\n", problem.c_str());
                ++figures.unreadableFiles;
            }
        } else if (name.find(".png") != std::string::npos) {
            // Drawings, their small copies, the share and lesson pictures, race photographs.
            if (!wholePng(path)) {
                std::fprintf(stderr, "kill test: not a whole picture: %s\n", name.c_str());
                ++figures.unreadableFiles;
            }
            racePhotographs += racePhotograph(name);
        }
    }
    // The other figures add up over calls; this one keeps the largest count from a single check.
    figures.mostRacePhotographs = std::max(figures.mostRacePhotographs, racePhotographs);
}

}  // namespace kill_test
