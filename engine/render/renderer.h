#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"
#include "engine/render/draw_list.h"
#include "engine/render/transformed_draw.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class DrawList;
class Texture;

// Software renderer on cairo. Nodes draw into the render target on top of the
// stack: the window's frame surface during the director's draw, or a render
// texture between its begin() and end(). Each target maps its own point space
// (origin lower left, y up) to its pixels; Node::visit pushes node transforms.
class Renderer {
public:
    static Renderer& instance();

    // A target: pixels plus the transform from its point space to pixels.
    // With clearToBlack the pixels turn opaque black before the first draw,
    // unless that draw is an opaque copy over the whole target; such a
    // target is a frame, whose draws under a later opaque copy over the
    // whole of it are never made.
    // With a part, only the pixels of that box are drawn (and cleared).
    void pushTarget(cairo_surface_t* surface, const Affine& pointsToPixels, bool clearToBlack = false,
                    std::optional<PixelBox> part = std::nullopt);
    // A target of the given pixel size whose draws are not made but written
    // down in `list`, until popTarget. Targets pushed on top of it draw.
    void pushRecording(DrawList& list, const Affine& pointsToPixels, int width, int height);
    void popTarget();
    bool hasTarget() const { return !targets_.empty(); }

    // Bounds every pixel the top target's draws may have changed since it was pushed.
    PixelBox touchedBox() const;

    // Whose draws follow (a recording tells one node's draws from another's);
    // returns the one before.
    const void* swapDrawOwner(const void* owner);

    // Current node-to-target transform (points); visit() saves, multiplies, restores.
    const Affine& currentTransform() const;
    void setCurrentTransform(const Affine& transform);

    // Draws the rectangle `source` (pixels, top-left origin) of a texture so
    // that it fills the node-space rectangle (0,0)-(size) with the given
    // opacity, tint and blend. Whole-pixel untransformed draws take a fast path;
    // scaled or rotated ones are filtered bilinearly.
    void drawTexture(const Texture* texture, const Rect& source, Size size, bool flipX, uint8_t opacity,
                     Color3B tint, BlendFunc blend);
    // Fills the node-space rectangle with a colour.
    void fillRect(const Rect& rect, Color4B color);
    // Restricts drawing to a node-space rectangle until the matching popClip.
    void pushClipRect(const Rect& rect);
    void popClip();

private:
    struct Clip {
        PixelBox box;  // in target pixels
        bool isBox;    // false: a turned clip only cairo knows exactly
        Rect rect;     // as asked, in the space of `device`
        Affine device;
        uint64_t look = 0;  // of this clip and those around it, for a recording
    };
    // A draw waiting while the clear is pending, with its node transform.
    struct Held {
        Texture* texture;  // retained while it waits
        Rect source;
        Size size;
        bool flipX;
        uint8_t opacity;
        Color3B tint;
        BlendFunc blend;
        Affine current;
    };
    struct Target {
        cairo_surface_t* pixels;   // the frame's or the render texture's own surface
        cairo_surface_t* surface;  // what is drawn through, over the same pixels
        cairo_t* cr;
        Affine base;
        Affine current;
        std::vector<Clip> clips;  // the whole target first
        bool clearPending;
        PixelBox cleared;  // blackened so far while the clear is pending
        bool holdsDraws;   // the frame's: its unclipped draws wait in `held`
        std::vector<Held> held;
        PixelBox touched;  // bounds every pixel drawn since the push
        DrawList* recording = nullptr;
    };
    // Writes a draw down in the top target's recording.
    void record(const DrawOp& op);
    struct Pass;
    // Draws what waits, in order.
    void drawHeld();
    bool replaying_ = false;
    void paintPass(cairo_t* cr, const Texture* texture, const Pass& pass, bool nearest, Color3B tint);
    // The passes of a draw through cairo, clipped to the texture rectangle where needed.
    void paintPasses(cairo_t* cr, const Texture* texture, const Rect& source, const Affine& device,
                     const Pass* passes, int count, bool nearest, bool clipToQuad, Color3B tint);
    // A filtered source-over draw through a copy of the filtered picture: the
    // texture's kept one for this placement, made and kept now when it was
    // asked for before, or else one made for this draw alone. False: draw it
    // directly.
    bool drawKeptCopy(const Texture* texture, const Rect& source, const Affine& device, uint8_t opacity,
                      Color3B tint, bool cairoFilters);
    // The draw at full opacity as the general path filters it, over nothing,
    // into a new surface (null on failure).
    cairo_surface_t* makeCopy(const Texture* texture, const Rect& source, const Affine& toCopy, int width,
                              int height, Color3B tint, bool cairoFilters);
    // A one-to-one, whole-pixel draw of an opaque texture at full opacity.
    void copyTexture(const Texture* texture, const Rect& source, const Affine& device);
    // The same as a copy of rows where it can be; false: nothing was done.
    bool copyRows(const Texture* texture, const Rect& source, const Affine& device);
    // Forgets what waits (hidden under a draw that covers the target).
    void dropHeld();
    // Does a device rectangle cover the whole unclipped top target?
    bool coversTarget(const Rect& reach) const;
    // Before a draw reaching the device rectangle `reach`: blackens what it
    // may touch of a pending clear, or drops the clear when the draw replaces
    // every pixel (replacesAll: opaque where it reaches; it must cover the target).
    // True when the clear was dropped.
    bool clearFor(const Rect& reach, bool replacesAll);
    // Grows the top target's touched box by a draw's device rectangle.
    void noteTouched(const Rect& reach);
    // Blackens everything of a pending clear not blackened yet.
    void settleClear();
    void openDrawing(Target& target);
    void closeDrawing(Target& target);
    // After a draw: a context or surface left in cairo's error state is
    // reported (once for each picture) and made again.
    void checkDrawing(const Texture* texture);
    std::vector<Target> targets_;
    std::set<std::string> reportedFailures_;
    const void* owner_ = nullptr;
    std::unordered_map<const void*, uint32_t> ordinals_;  // draws so far by owner, while recording
};

}  // namespace engine
