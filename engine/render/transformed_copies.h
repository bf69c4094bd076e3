#pragma once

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
// or pulses keeps none. A handful are kept per texture, the
// least recently used replaced.
class TransformedCopies {
public:
    TransformedCopies() = default;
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
    // Keeps a copy made for a placement found wanted (takes its reference).
    void keep(const CopyPlacement& placement, cairo_surface_t* surface, const PixelBox& box);
    std::size_t kept() const;
    void clear();

private:
    struct Entry {
        CopyPlacement placement;
        Copy copy;
        unsigned lastUse;
    };
    Entry* entryFor(const CopyPlacement& placement);
    static constexpr std::size_t kMaxEntries = 16;
    std::vector<Entry> entries_;
    unsigned clock_ = 0;
};

}  // namespace engine
