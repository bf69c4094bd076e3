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

// Calls place(x, y) for every stamp of one move from `previous` to `current`
// (window coordinates), `offset` added to each: floor(d) + 1 stamps one unit
// apart, from the end nearest `previous` to `current` itself (the last one).
// A move whose two ends coincide stamps nothing and divides by nothing.
template <class Place>
int forEachStamp(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset, Place&& place) {
    const float d = current.distance(previous);
    if (!(d > 0) || !std::isfinite(d)) return 0;
    const int steps = static_cast<int>(d);
    for (int n = steps; n >= 0; --n) {
        const float t = static_cast<float>(n) / d;
        place(current.x + ((previous.x - current.x) * t + offset.x),
              current.y + ((previous.y - current.y) * t + offset.y));
    }
    return steps + 1;
}

// Stamps one finger move into `canvas` with `brush` as it stands (texture,
// colour, scale, blend), inside one begin and end of the canvas. The brush is
// left on the last stamp. Returns the number of stamps.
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
