#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"
#include "engine/render/transformed_draw.h"

namespace engine {

class Renderer;
class Texture;

// One call a frame made to the renderer, kept so that the next frame can tell
// which pixels it changes, and so that the frame can be drawn again.
struct DrawOp {
    enum class Kind : uint8_t { Picture, Fill, PushClip, PopClip };
    Kind kind;
    // Who drew it (the node whose draw() was running) and its place among
    // that one's draws: the same draw in the next frame has the same pair.
    const void* owner;
    uint32_t ordinal;
    // Everything that decides its pixels but the picture's own content.
    uint64_t look;
    // The pixels it may change, within its clip.
    PixelBox reach;
    Texture* texture;   // retained; pictures only
    uint64_t revision;  // of the texture's pixels as drawn
    Affine texelsToPixels;
    // What the renderer was asked, to ask it again.
    Affine current;
    Rect rect;  // the texture rectangle, or the filled or clipping one
    Size size;
    bool flipX;
    uint8_t opacity;
    Color3B tint;
    BlendFunc blend;
    Color4B color;
};

// The renderer's calls for one frame, in order.
class DrawList {
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    DrawList(DrawList&& other) noexcept { ops_.swap(other.ops_); }
    DrawList& operator=(DrawList&& other) noexcept;

    // Takes one reference of the op's texture.
    void add(const DrawOp& op);
    // Lets go of every op (and its texture) but keeps the room for the next frame's.
    void clear();
    void swap(DrawList& other) noexcept { ops_.swap(other.ops_); }
    const std::vector<DrawOp>& ops() const { return ops_; }

    // Asks the renderer for the calls again, into its top target; draws that
    // reach nothing of `within` are left out.
    void replay(Renderer& renderer, const PixelBox& within) const;

private:
    std::vector<DrawOp> ops_;
};

// The pixels of a frame of size `frame` that differ between what `before`
// drew and what `now` draws, as a few boxes: a draw that changed, came, went
// or moved in the order damages where it was and where it is; a picture whose
// pixels changed damages what it shows of the change.
std::vector<PixelBox> changedPixels(const DrawList& before, const DrawList& now, const PixelBox& frame);

}  // namespace engine
