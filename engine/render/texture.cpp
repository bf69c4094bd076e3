/*
 * Owns one cairo image surface and works out facts and derived pictures of it only when asked.
 * Each cached fact holds -1 for unknown, 0 for no and 1 for yes, so a pixel scan is not repeated
 * until the pixels change. markContentChanged() discards the scans, tinted variants and filtered
 * copies together, while the liveness answer stays.
 */
#include "engine/render/texture.h"

#include <cairo.h>

#include "engine/render/transformed_copies.h"
#include "engine/render/texture_variants.h"

namespace engine {

namespace {
uint64_t lastSerial = 0;
}  // namespace

// contentBox_ reads width_ and height_, which works because the class declares them before it:
// members are initialised in declaration order.
Texture::Texture(cairo_surface_t* surface, std::string path)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      path_(std::move(path)),
      contentBox_{0, 0, width_, height_},
      serial_(++lastSerial) {}

Texture::~Texture() { cairo_surface_destroy(surface_); }

Texture* Texture::createFromSurface(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    return new Texture(surface, std::string());
}

bool Texture::isWhiteWithAlpha() const {
    if (whiteWithAlpha_ < 0) whiteWithAlpha_ = engine::isWhiteWithAlpha(surface_) ? 1 : 0;
    return whiteWithAlpha_ == 1;
}

bool Texture::isOpaque() const {
    if (opaque_ < 0) opaque_ = engine::isOpaque(surface_) ? 1 : 0;
    return opaque_ == 1;
}

bool Texture::isLive() const {
    if (live_ < 0) {
        // Mapping a finished surface gives an error surface and leaves the
        // surface itself as it was; unmapping would put it in an error state.
        const cairo_rectangle_int_t corner{0, 0, 1, 1};
        cairo_surface_t* mapped = cairo_surface_map_to_image(surface_, &corner);
        live_ = cairo_surface_status(mapped) == CAIRO_STATUS_SUCCESS ? 1 : 0;
        if (live_ == 1)
            cairo_surface_unmap_image(surface_, mapped);
        else
            cairo_surface_destroy(mapped);
    }
    return live_ == 1;
}

cairo_surface_t* Texture::variant(Color3B tint, bool squaredAlpha) const {
    if (!variants_) variants_ = std::make_unique<TextureVariants>();
    return variants_->get(surface_, tint, squaredAlpha);
}

TransformedCopies& Texture::copies() const {
    if (!copies_) copies_ = std::make_unique<TransformedCopies>();
    return *copies_;
}

std::size_t Texture::keptCopies() const { return copies_ ? copies_->kept() : 0; }

bool Texture::keepsTint(Color3B tint) const {
    // A kept variant answers at once and leaves lastTint_ alone. With none kept and white asked
    // last, red, red, blue answer no, yes, no.
    if (variants_ && variants_->has(tint, false)) return true;
    bool again = tint == lastTint_;
    lastTint_ = tint;
    return again;
}

void Texture::markContentChanged(const PixelBox& changed) {
    ++revision_;
    // A ring of 32 slots: change 33 lands in slot 1, over change 1.
    changes_[revision_ % kRememberedChanges] = changed;
    whiteWithAlpha_ = -1;
    opaque_ = -1;
    if (variants_) variants_->clear();
    if (copies_) copies_->clear();
}

std::optional<PixelBox> Texture::changedSince(uint64_t revision) const {
    // The first test also keeps the unsigned subtraction from wrapping. At revision 40, asking
    // since 8 unites changes 9 to 40; asking since 7 would need change 8, already overwritten.
    if (revision > revision_ || revision_ - revision > kRememberedChanges) return std::nullopt;
    PixelBox changed{0, 0, 0, 0};
    for (uint64_t r = revision + 1; r <= revision_; ++r) changed = unite(changed, changes_[r % kRememberedChanges]);
    return changed;
}

}  // namespace engine
