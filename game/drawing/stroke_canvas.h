#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

// The stroke canvas shared by the lesson, free drawing and the race: a hidden
// brush sprite stamped into a render texture at unit steps along each move.

// The tinted brush is laid over the canvas.
inline constexpr engine::BlendFunc kPaintBlend = engine::kBlendPremultipliedOver;
// The canvas is cleared towards transparent where the brush has alpha.
inline constexpr engine::BlendFunc kEraseBlend = engine::kBlendEraseOut;

// Where the stamp of a move from `previous` to `current` at t (0 at current)
// lies, `offset` added.
inline engine::Vec2 stampPosition(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset, float t) {
    return {current.x + ((previous.x - current.x) * t + offset.x), current.y + ((previous.y - current.y) * t + offset.y)};
}

// Which stamps of a move can land in `reach`: n from `highest` down to
// `lowest`, `count` of them (0: none).
struct StampSpan {
    double highest = 0;
    double lowest = 0;
    int count = 0;
};

// The stamps of a move of length d lie at t = n / d for whole n from floor(d)
// down to 0. Only those near `reach` are kept (one more at each end, so that
// rounding never drops one that lands inside), whatever the move's length.
StampSpan stampSpan(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset, float d,
                    const engine::Rect& reach);

// Calls place(x, y) for every stamp of one move from `previous` to `current`
// (window coordinates), `offset` added to each, that can land in `reach`
// (stamp coordinates): of the floor(d) + 1 stamps one unit apart, from the end
// nearest `previous` to `current` itself (the last one), those near `reach`,
// so a move far past the canvas costs no more than one across it. A move
// whose two ends coincide, or that is not finite, stamps nothing and divides
// by nothing. Returns the number of stamps placed.
template <class Place>
int forEachStamp(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset, const engine::Rect& reach,
                 Place&& place) {
    const float d = current.distance(previous);
    if (!(d > 0) || !std::isfinite(d)) return 0;
    const StampSpan span = stampSpan(current, previous, offset, d, reach);
    for (int k = 0; k < span.count; ++k) {
        // n is whole: as a float it rounds as an int of its value would.
        const float n = static_cast<float>(span.highest - k);
        const engine::Vec2 at = stampPosition(current, previous, offset, n / d);
        place(at.x, at.y);
    }
    return span.count;
}

// Stamps one finger move into `canvas` with `brush` as it stands (texture,
// colour, scale, blend), inside one begin and end of the canvas; only the
// stamps that can reach the canvas are drawn, and a move with none opens it
// not at all. The brush is left on the move's last stamp, drawn or not.
// Returns the number of stamps placed.
int stampStroke(engine::RenderTexture* canvas, engine::Sprite* brush, engine::Vec2 current, engine::Vec2 previous,
                 engine::Vec2 offset);

// The lesson's brush scale for the knob's x (design units).
struct BrushSizeBands {
    // The knob moves only within these bounds, both included.
    static constexpr float kKnobMinX = 215;
    static constexpr float kKnobMaxX = 315;
    static constexpr float kKnobStartX = 228;

    static constexpr float scaleFor(float knobX) {
        if (knobX >= 310) return 1.5f;
        if (knobX > 280) return 1.2f;
        if (knobX >= 250) return 0.9f;
        if (knobX > 235) return 0.6f;
        return 0.3f;
    }
    static constexpr bool knobCanMoveTo(float knobX) { return knobX >= kKnobMinX && knobX <= kKnobMaxX; }
};

// The twenty swatch colours by tag 101 to 120; 101 is a new brush's ink.
inline constexpr int kFirstSwatchTag = 101;
inline constexpr std::array<engine::Color3B, 20> kPaletteColours{{
    {62, 141, 167},  {58, 145, 0},   {102, 255, 102}, {112, 189, 0}, {237, 88, 0},    {222, 36, 178}, {191, 33, 35},
    {160, 160, 160}, {153, 51, 255}, {204, 204, 0},   {51, 0, 25},   {102, 51, 0},    {102, 0, 0},    {255, 255, 204},
    {230, 204, 255}, {153, 153, 0},  {0, 0, 51},      {127, 0, 255}, {128, 128, 128}, {255, 0, 0},
}};

constexpr std::optional<engine::Color3B> paletteColourForTag(int tag) {
    if (tag < kFirstSwatchTag || tag >= kFirstSwatchTag + static_cast<int>(kPaletteColours.size())) return std::nullopt;
    return kPaletteColours[static_cast<std::size_t>(tag - kFirstSwatchTag)];
}
