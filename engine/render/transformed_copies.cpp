/*
 * Keeps filtered pictures for each texture under a byte budget that all textures share. The calls
 * go in order: find() reports a placement as wanted, makeRoom() checks the size and may evict,
 * keep() stores the finished surface. makeRoom() reserves nothing and keep() does not check the
 * budget, so nothing else should be kept between them. An entry outlives its evicted copy, so the
 * next ask finds the placement wanted again.
 */
#include "engine/render/transformed_copies.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

namespace engine {

// What all textures' copies share: the budget, the bytes kept, one clock so
// that uses compare across textures, and every set of copies to drop from.
struct TransformedCopies::Ledger {
    std::size_t budget = kDefaultByteBudget;
    std::size_t used = 0;
    uint64_t clock = 0;
    std::vector<TransformedCopies*> owners;
};

TransformedCopies::Ledger& TransformedCopies::ledger() {
    // Never destroyed: textures held by other singletons outlive any static.
    static Ledger& shared = *new Ledger;
    return shared;
}

std::size_t TransformedCopies::byteBudget() { return ledger().budget; }

// Lowering the budget drops nothing by itself; later makeRoom() calls measure against the new
// figure.
void TransformedCopies::setByteBudget(std::size_t bytes) { ledger().budget = bytes; }

std::size_t TransformedCopies::keptBytes() { return ledger().used; }

TransformedCopies::TransformedCopies() { ledger().owners.push_back(this); }

TransformedCopies::~TransformedCopies() {
    // Clearing first hands the bytes back to the ledger; leaving the owners list then keeps
    // makeRoom() from walking a destroyed object.
    clear();
    std::vector<TransformedCopies*>& owners = ledger().owners;
    owners.erase(std::find(owners.begin(), owners.end(), this));
}

void TransformedCopies::drop(Entry& entry) {
    if (!entry.copy.surface) return;
    cairo_surface_destroy(entry.copy.surface);
    entry.copy.surface = nullptr;
    ledger().used -= entry.bytes;
    entry.bytes = 0;
}

void TransformedCopies::clear() {
    for (Entry& entry : entries_) drop(entry);
    entries_.clear();
}

std::size_t TransformedCopies::kept() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_)
        if (entry.copy.surface) ++count;
    return count;
}

TransformedCopies::Entry* TransformedCopies::entryFor(const CopyPlacement& placement) {
    for (Entry& entry : entries_)
        if (entry.placement == placement) return &entry;
    return nullptr;
}

// One placement asked three times gives null, then null with wanted set, then the copy if keep()
// stored one in between. The pointer leads into entries_, so use it before that vector changes.
const TransformedCopies::Copy* TransformedCopies::find(const CopyPlacement& placement, bool& wanted) {
    const uint64_t now = ++ledger().clock;
    wanted = false;
    if (Entry* entry = entryFor(placement)) {
        // makeRoom() compares against the ask before this one, so it is saved before lastUse is
        // overwritten.
        entry->usedBefore = entry->lastUse;
        entry->lastUse = now;
        if (entry->copy.surface) return &entry->copy;
        wanted = true;
        return nullptr;
    }
    // First asked: only noted.
    if (entries_.size() == kMaxEntries) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& x, const Entry& y) { return x.lastUse < y.lastUse; });
        drop(*oldest);
        entries_.erase(oldest);
    }
    entries_.push_back({placement, {nullptr, {0, 0, 0, 0}}, now, 0, 0});
    return nullptr;
}

bool TransformedCopies::makeRoom(const CopyPlacement& placement, int width, int height) {
    const Entry* asking = entryFor(placement);
    if (!asking || width <= 0 || height <= 0) return false;
    Ledger& shared = ledger();
    const std::size_t bytes =
        static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * height;
    if (bytes > shared.budget) return false;
    if (shared.used + bytes <= shared.budget) return true;
    // Asked for at ticks 10 and 20, a placement may evict a copy last used at 7 but not one used
    // at 15.
    std::vector<std::pair<uint64_t, Entry*>> stale;
    std::size_t staleBytes = 0;
    for (TransformedCopies* owner : shared.owners)
        for (Entry& entry : owner->entries_)
            if (entry.copy.surface && entry.lastUse < asking->usedBefore) {
                stale.emplace_back(entry.lastUse, &entry);
                staleBytes += entry.bytes;
            }
    // Dropping copies that still leave no room would only cost their remaking.
    if (shared.used - staleBytes + bytes > shared.budget) return false;
    std::sort(stale.begin(), stale.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // drop() empties entries without erasing them, so the collected pointers stay valid through
    // the loop.
    for (const auto& candidate : stale) {
        if (shared.used + bytes <= shared.budget) break;
        drop(*candidate.second);
    }
    return true;
}

void TransformedCopies::keep(const CopyPlacement& placement, cairo_surface_t* surface, const PixelBox& box) {
    Entry* entry = entryFor(placement);
    if (!entry) {
        // The entry may have been replaced or cleared since find(); the reference was handed over,
        // so it is released here.
        cairo_surface_destroy(surface);
        return;
    }
    drop(*entry);
    entry->copy = {surface, box};
    entry->bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                   static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    ledger().used += entry->bytes;
}

}  // namespace engine
