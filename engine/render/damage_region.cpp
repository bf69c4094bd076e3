/*
 * Gathers damaged boxes, clipped to the frame, in a pixman region that joins overlapping additions
 * into one set of pixels. Simplifying waits until boxes() is called, which leaves the region as it
 * was, so more damage can still be added afterwards.
 */
#include "engine/render/damage_region.h"

#include <pixman.h>

#include <algorithm>

namespace engine {

namespace {

// Boxes this close are drawn as one.
constexpr int kNearPixels = 16;
// Past this many boxes, one box around them is cheaper.
constexpr std::size_t kMostBoxes = 8;
// Damage over this share of the frame's area draws the whole frame.
constexpr double kMostShare = 0.6;

// True for a gap of under 16 pixels on both axes, so overlapping boxes count too. Within the same
// rows, a box ending at x 10 is near one starting at 25, but not at 26.
bool near(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 + kNearPixels && b.x0 < a.x1 + kNearPixels && a.y0 < b.y1 + kNearPixels &&
           b.y0 < a.y1 + kNearPixels;
}

long long area(const PixelBox& box) { return static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0); }

}  // namespace

struct DamageRegion::Region {
    pixman_region32_t pixels;
};

DamageRegion::DamageRegion(const PixelBox& frame) : region_(new Region), frame_(frame) {
    pixman_region32_init(&region_->pixels);
}

DamageRegion::~DamageRegion() {
    pixman_region32_fini(&region_->pixels);
    delete region_;
}

void DamageRegion::add(const PixelBox& box) {
    const PixelBox inside{std::max(box.x0, frame_.x0), std::max(box.y0, frame_.y0), std::min(box.x1, frame_.x1),
                          std::min(box.y1, frame_.y1)};
    // Must come before the unsigned casts below: a box outside the frame has crossed edges here,
    // and its negative width would turn into a huge one.
    if (whole_ || inside.empty()) return;
    pixman_region32_union_rect(&region_->pixels, &region_->pixels, inside.x0, inside.y0,
                               static_cast<unsigned>(inside.x1 - inside.x0),
                               static_cast<unsigned>(inside.y1 - inside.y0));
}

void DamageRegion::addWhole() { whole_ = true; }

std::vector<PixelBox> DamageRegion::boxes() const {
    if (whole_) return {frame_};
    int count = 0;
    const pixman_box32_t* rects = pixman_region32_rectangles(&region_->pixels, &count);
    std::vector<PixelBox> merged;
    if (count == 0) return merged;
    const pixman_box32_t* around = pixman_region32_extents(&region_->pixels);
    const PixelBox extents{around->x1, around->y1, around->x2, around->y2};
    if (static_cast<std::size_t>(count) > 8 * kMostBoxes) {
        merged.push_back(extents);
    } else {
        for (int i = 0; i < count; ++i) merged.push_back({rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2});
        // Near boxes become the box around both, until no two are near.
        for (bool again = true; again;) {
            // Starts over after each merge, since the grown box may now be near one already
            // passed. Each merge removes a box, so the loop ends.
            again = false;
            for (std::size_t i = 0; i < merged.size() && !again; ++i)
                for (std::size_t j = i + 1; j < merged.size() && !again; ++j)
                    if (near(merged[i], merged[j])) {
                        merged[i] = unite(merged[i], merged[j]);
                        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
                        again = true;
                    }
        }
        if (merged.size() > kMostBoxes) merged = {extents};
    }
    long long damaged = 0;
    for (const PixelBox& box : merged) damaged += area(box);
    // No two boxes overlap by now, so no pixel counts twice. In a 100 by 100 frame, 7000 damaged
    // pixels give the whole frame; 5000 keep the boxes.
    if (static_cast<double>(damaged) > kMostShare * static_cast<double>(area(frame_))) return {frame_};
    return merged;
}

}  // namespace engine
