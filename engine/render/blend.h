#pragma once

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

// How a drawn node's pixels combine with what is under them, as a pair of
// factors for source and destination (colour = src * sf + dst * df).
struct BlendFunc {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};

// Textures are premultiplied: the default pair is source-over.
inline constexpr BlendFunc kBlendPremultipliedOver{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
// The eraser: removes alpha where the brush is opaque.
inline constexpr BlendFunc kBlendEraseOut{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAlphaOver{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace engine
