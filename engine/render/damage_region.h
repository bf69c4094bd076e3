#pragma once

#include <vector>

#include "engine/render/transformed_draw.h"

namespace engine {

// The pixels of a frame that must be drawn again, as the union of boxes.
// Handed out as few boxes: many small ones cost more to draw and copy one by
// one than the box around them.
class DamageRegion {
public:
    explicit DamageRegion(const PixelBox& frame);
    ~DamageRegion();
    DamageRegion(const DamageRegion&) = delete;
    DamageRegion& operator=(const DamageRegion&) = delete;

    // Adds a box; what lies outside the frame is left out.
    void add(const PixelBox& box);
    void addWhole();
    // Boxes that do not overlap and hold every damaged pixel: near ones
    // merged, and one box around them all past a few; the whole frame when
    // they would cover most of it. Empty when nothing changed.
    std::vector<PixelBox> boxes() const;

private:
    struct Region;
    Region* region_;
    PixelBox frame_;
    bool whole_ = false;
};

}  // namespace engine
