/*
 * Remembers how a texture was placed and holds the filtered picture for placements that come back.
 * The first find() only notes a placement, the second reports it wanted, and keep() then fills the
 * noted entry. Entries still without a picture take up room in the list too, so a run of new
 * placements can push finished copies out.
 */
#include "engine/render/transformed_copies.h"

#include <cairo.h>

namespace engine {

TransformedCopies::~TransformedCopies() { clear(); }

void TransformedCopies::clear() {
    for (Entry& entry : entries_)
        if (entry.copy.surface) cairo_surface_destroy(entry.copy.surface);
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

// The pointer returned leads into the vector, so it is good only until the next find() or clear().
const TransformedCopies::Copy* TransformedCopies::find(const CopyPlacement& placement, bool& wanted) {
    ++clock_;
    wanted = false;
    if (Entry* entry = entryFor(placement)) {
        entry->lastUse = clock_;
        if (entry->copy.surface) return &entry->copy;
        wanted = true;
        return nullptr;
    }
    // First asked: only noted.
    if (entries_.size() == kMaxEntries) {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
        if (entries_[oldest].copy.surface) cairo_surface_destroy(entries_[oldest].copy.surface);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    entries_.push_back({placement, {nullptr, {0, 0, 0, 0}}, clock_});
    return nullptr;
}

void TransformedCopies::keep(const CopyPlacement& placement, cairo_surface_t* surface, const PixelBox& box) {
    Entry* entry = entryFor(placement);
    if (!entry) {
        // The placement may have been evicted since find(); the reference was handed over all the
        // same, so it is dropped here.
        cairo_surface_destroy(surface);
        return;
    }
    if (entry->copy.surface) cairo_surface_destroy(entry->copy.surface);
    entry->copy = {surface, box};
}

}  // namespace engine
