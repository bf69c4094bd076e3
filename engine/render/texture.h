#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/transformed_draw.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class TextureVariants;
class TransformedCopies;

// Pixels in memory: a cairo ARGB32 image surface (premultiplied alpha),
// row 0 at the top of the picture.
class Texture : public Ref {
public:
    // Takes over one reference of a cairo image surface.
    static Texture* createFromSurface(cairo_surface_t* surface);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    cairo_surface_t* surface() const { return surface_; }
    const std::string& path() const { return path_; }

    // Is every pixel white with some alpha (a brush dot, a glyph run)? A tint
    // of such a texture is an exact mask fill, with no copy of the pixels.
    bool isWhiteWithAlpha() const;
    // Is every pixel's alpha 255? Drawn whole at full opacity, such a texture
    // replaces what is under it: a plain copy. Known from loading for files.
    bool isOpaque() const;
    // Can cairo still draw from the surface? One finished by its owner cannot,
    // even where its pixels are still there to read: only cairo's own paths,
    // which refuse it and report that, may be given it. Known once asked.
    bool isLive() const;
    // The pixels multiplied by a tint, and once more by their own alpha when
    // squaredAlpha is set (for blends that weight the source by its alpha).
    // Cached until markContentChanged().
    cairo_surface_t* variant(Color3B tint, bool squaredAlpha) const;
    // Is a tinted copy worth keeping: is it kept already, or was the same
    // tint asked for last time? Sparkles change colour every draw; brushes do not.
    bool keepsTint(Color3B tint) const;
    // Every pixel outside this box is transparent: a render texture keeps the
    // bounds of what was drawn into it. The whole texture unless set; code
    // that writes the pixels other than through the renderer sets it.
    const PixelBox& contentBox() const { return contentBox_; }
    void setContentBox(const PixelBox& box) { contentBox_ = box; }
    // Filtered pictures of this texture as draws placed them (the renderer's).
    TransformedCopies& copies() const;
    std::size_t keptCopies() const;
    // Render textures draw into their surface: what was derived from it is
    // stale, and `changed` bounds the pixels that may differ.
    void markContentChanged(const PixelBox& changed);
    // Unique among the textures of a run: a texture made where a freed one
    // lay is still another picture.
    uint64_t serial() const { return serial_; }
    // Counts the changes to the pixels.
    uint64_t revision() const { return revision_; }
    // Bounds every pixel changed after `revision`; nullopt when that is too
    // long ago to say.
    std::optional<PixelBox> changedSince(uint64_t revision) const;

    ~Texture() override;

private:
    friend class TextureCache;
    Texture(cairo_surface_t* surface, std::string path);
    cairo_surface_t* surface_;
    int width_, height_;
    std::string path_;
    PixelBox contentBox_;
    mutable int whiteWithAlpha_ = -1;  // unknown until first asked
    mutable int opaque_ = -1;          // likewise
    mutable int live_ = -1;            // likewise
    mutable std::unique_ptr<TextureVariants> variants_;
    mutable std::unique_ptr<TransformedCopies> copies_;
    mutable Color3B lastTint_ = kWhite;
    uint64_t serial_;
    uint64_t revision_ = 0;
    // The bounds of the last changes, by revision modulo the count.
    static constexpr std::size_t kRememberedChanges = 32;
    std::array<PixelBox, kRememberedChanges> changes_{};
};

// The largest picture the game draws from; a larger one is refused before it
// is decoded, since a few hundred bytes of header may claim gigabytes.
inline constexpr uint32_t kMaxImageSide = 4096;
inline constexpr uint64_t kMaxImagePixels = 16'000'000;
// The largest picture file read: the largest picture stored with no
// compression at all (16 million pixels of 4 bytes, 64 MB) and its framing
// fits well within it; anything longer is no picture the game can use.
inline constexpr std::size_t kMaxImageFileBytes = 80u << 20;

struct ImageSize {
    uint32_t width = 0, height = 0;
    bool operator==(const ImageSize&) const = default;
};

// Decoding helpers for PNG and JPEG into premultiplied ARGB32 surfaces; null
// when the file cannot be read, is not a picture or is too large. Nothing is
// logged here: `problem` says why (empty on success). A file is read once,
// only when it is a regular file of at most kMaxImageFileBytes, and decoded
// from those bytes.
cairo_surface_t* loadImageSurface(const std::string& path, std::string* problem = nullptr);
cairo_surface_t* decodeImageSurface(std::string_view bytes, std::string* problem = nullptr);
// The size a PNG or JPEG claims in its header, without decoding it; none when
// the bytes are neither or their header is unreadable.
std::optional<ImageSize> imageSizeOf(std::string_view bytes);

}  // namespace engine
