/*
 * Records a frame's drawing operations, plays them back for one part of the frame, and compares
 * two recordings to find the pixels that differ. The comparison pairs draws by owner and ordinal,
 * and gathers in a DamageRegion the reach of whatever appeared, vanished, changed its look or
 * changed its order. A picture whose texture alone changed adds just the area its new texels
 * touch.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/damage_region.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

DrawList::~DrawList() { clear(); }

DrawList& DrawList::operator=(DrawList&& other) noexcept {
    if (this != &other) {
        clear();
        // The list is empty after clear(), so the swap leaves the other one empty. The texture
        // references move along with the operations and no count changes.
        ops_.swap(other.ops_);
    }
    return *this;
}

void DrawList::add(const DrawOp& op) {
    // The list's own reference keeps the texture alive for a later replay, even if the node that
    // drew it is gone; clear() gives it back.
    if (op.texture) op.texture->retain();
    ops_.push_back(op);
}

void DrawList::clear() {
    for (const DrawOp& op : ops_)
        if (op.texture) op.texture->release();
    ops_.clear();
}

namespace {

bool meet(const PixelBox& a, const PixelBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Boxes that do not meet come out with crossed edges, which DamageRegion::add drops as empty.
PixelBox within(const PixelBox& box, const PixelBox& bounds) {
    return {std::max(box.x0, bounds.x0), std::max(box.y0, bounds.y0), std::min(box.x1, bounds.x1),
            std::min(box.y1, bounds.y1)};
}

struct OpKey {
    const void* owner;
    uint32_t ordinal;
    bool operator==(const OpKey&) const = default;
};

struct OpKeyHash {
    std::size_t operator()(const OpKey& key) const {
        return std::hash<const void*>()(key.owner) * 31 + key.ordinal;
    }
};

bool draws(const DrawOp& op) { return op.kind == DrawOp::Kind::Picture || op.kind == DrawOp::Kind::Fill; }

// What a picture shows of the change to its pixels since the frame before drew it.
PixelBox shownChange(const DrawOp& before, const DrawOp& now) {
    std::optional<PixelBox> changed = now.texture->changedSince(before.revision);
    if (!changed) return now.reach;
    if (changed->empty()) return {0, 0, 0, 0};
    // Filtered, a texel reaches into its neighbours.
    const Rect texels{static_cast<float>(changed->x0 - 1), static_cast<float>(changed->y0 - 1),
                      static_cast<float>(changed->x1 - changed->x0 + 2),
                      static_cast<float>(changed->y1 - changed->y0 + 2)};
    const Rect pixels = now.texelsToPixels.applyToRect(texels);
    // Rounds outwards and adds a pixel of margin: edges at 13.5 and 31.5 become 12 and 33.
    const PixelBox box{static_cast<int>(std::floor(pixels.minX())) - 1, static_cast<int>(std::floor(pixels.minY())) - 1,
                       static_cast<int>(std::ceil(pixels.maxX())) + 1, static_cast<int>(std::ceil(pixels.maxY())) + 1};
    return within(box, now.reach);
}

}  // namespace

void DrawList::replay(Renderer& renderer, const PixelBox& part) const {
    // Clips are replayed even when they lie outside the part, so that each pop still matches its
    // push; only draws are skipped.
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
            case DrawOp::Kind::PushClip:
                renderer.setCurrentTransform(op.current);
                renderer.pushClipRect(op.rect);
                break;
            case DrawOp::Kind::PopClip: renderer.popClip(); break;
            case DrawOp::Kind::Picture:
                if (!meet(op.reach, part)) break;
                renderer.setCurrentTransform(op.current);
                renderer.drawTexture(op.texture, op.rect, op.size, op.flipX, op.opacity, op.tint, op.blend);
                break;
            case DrawOp::Kind::Fill:
                if (!meet(op.reach, part)) break;
                renderer.setCurrentTransform(op.current);
                renderer.fillRect(op.rect, op.color);
                break;
        }
    }
    renderer.setCurrentTransform(Affine::identity());
}

std::vector<PixelBox> changedPixels(const DrawList& before, const DrawList& now, const PixelBox& frame) {
    DamageRegion damage(frame);
    std::unordered_map<OpKey, std::size_t, OpKeyHash> earlier;
    earlier.reserve(before.ops().size());
    for (std::size_t i = 0; i < before.ops().size(); ++i)
        if (draws(before.ops()[i])) earlier.emplace(OpKey{before.ops()[i].owner, before.ops()[i].ordinal}, i);
    std::vector<bool> kept(before.ops().size(), false);
    // Draws found in both keep their order while each comes after the last
    // one found; one that comes earlier than that swapped places with it.
    std::size_t latest = 0;
    bool anyFound = false;
    for (const DrawOp& op : now.ops()) {
        if (!draws(op)) continue;
        auto found = earlier.find(OpKey{op.owner, op.ordinal});
        if (found == earlier.end()) {
            damage.add(op.reach);
            continue;
        }
        const DrawOp& old = before.ops()[found->second];
        kept[found->second] = true;
        // Index 0 is not above the initial latest, hence anyFound. With A, B, C before and C, A, B
        // now, C is in order and A and B are not; redrawing those two covers every overlap whose
        // order changed. A repeated key finds the same index again and so counts as out of order.
        const bool inOrder = !anyFound || found->second > latest;
        if (inOrder) latest = found->second;
        anyFound = true;
        if (old.look != op.look || !inOrder) {
            // The old place must be redrawn as well, or a draw that moved would leave its former
            // pixels behind.
            damage.add(old.reach);
            damage.add(op.reach);
        } else if (op.texture && old.revision != op.revision) {
            damage.add(shownChange(old, op));
        }
    }
    // Draws with no partner in the new list are gone, so what lay under them has to show again.
    for (std::size_t i = 0; i < before.ops().size(); ++i)
        if (!kept[i] && draws(before.ops()[i])) damage.add(before.ops()[i].reach);
    return damage.boxes();
}

}  // namespace engine
