#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/transformed_draw.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// How a filtered draw lays a texture onto a target, less its whole-pixel
// offset and its opacity: the same draw one or more whole pixels away, or
// more or less faded, samples alike.
struct CopyPlacement {
    Rect source;
    double a, b, c, d, fractionX, fractionY;
    Color3B tint;
    constexpr bool operator==(const CopyPlacement&) const = default;
};

// Pictures of a texture already filtered as a draw places them: a scaled or
// turned picture that stays put is then a plain composite each frame. A copy
// is kept the second time a placement is asked for, so a picture that moves
// or pulses keeps none. A handful of placements are noted per texture, the
// least recently used replaced, and the copies of all textures together stay
// within one byte budget.
class TransformedCopies {
public:
    TransformedCopies();
    TransformedCopies(const TransformedCopies&) = delete;
    TransformedCopies& operator=(const TransformedCopies&) = delete;
    ~TransformedCopies();

    struct Copy {
        cairo_surface_t* surface;  // null until made
        PixelBox box;              // where it lies, less the draw's whole-pixel offset
    };
    // The copy kept for a placement, or null. `wanted` tells whether this
    // placement was asked for before without a copy: one is worth making.
    const Copy* find(const CopyPlacement& placement, bool& wanted);
    // Can a copy of width x height pixels be kept for a placement just found
    // wanted? Room is made by dropping the least recently used copies of any
    // texture, but only copies not drawn since this placement was last asked
    // for: those the frames in between drew stay, so pictures that do not all
    // fit are drawn directly rather than copied anew each frame.
    bool makeRoom(const CopyPlacement& placement, int width, int height);
    // Keeps a copy made for a placement found wanted (takes its reference).
    void keep(const CopyPlacement& placement, cairo_surface_t* surface, const PixelBox& box);
    std::size_t kept() const;
    void clear();

    // The bytes all kept copies may take together, and what they take now.
    // Every copy one screen draws at the design size fits; unbounded, the
    // copies of a picker swiped through grew past fifty megabytes.
    static constexpr std::size_t kDefaultByteBudget = 16u << 20;
    static std::size_t byteBudget();
    static void setByteBudget(std::size_t bytes);
    static std::size_t keptBytes();

private:
    struct Entry {
        CopyPlacement placement;
        Copy copy;
        uint64_t lastUse;
        uint64_t usedBefore;  // the ask before the last one
        std::size_t bytes;    // the copy's, none until made
    };
    struct Ledger;
    static Ledger& ledger();
    Entry* entryFor(const CopyPlacement& placement);
    void drop(Entry& entry);
    static constexpr std::size_t kMaxEntries = 16;
    std::vector<Entry> entries_;
};

}  // namespace engine
