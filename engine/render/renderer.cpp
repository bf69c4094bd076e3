#include "engine/render/renderer.h"

#include <cairo.h>
#include <pixman.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/transformed_copies.h"
#include "engine/render/transformed_draw.h"
#include "engine/render/whole_pixel_draw.h"

namespace engine {

namespace {

cairo_matrix_t toCairo(const Affine& m) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return matrix;
}

// Texture pixels map one to one onto device pixels (at most mirrored). Such
// draws are snapped to whole pixels and copied unfiltered: text and pictures
// stay sharp wherever their centre falls.
bool mapsPixelsOneToOne(const Affine& m) {
    return std::fabs(std::fabs(m.a) - 1) < 1e-9 && std::fabs(std::fabs(m.d) - 1) < 1e-9 && std::fabs(m.b) < 1e-9 &&
           std::fabs(m.c) < 1e-9;
}

// A quad thinner than this changes no pixel by a whole step of 255.
constexpr double kThinnestShown = 1.0 / 256;
// The backend holds the inverse transform in 16.16 fixed point: a unit may
// shrink to 1/32768 of a pixel before it overflows. Half that is the limit.
constexpr double kMostUnitsPerPixel = 16384;
// Device coordinates are held in 24.8 fixed point: a quad reaching further
// from the origin cannot be placed.
constexpr double kFarthestPixel = 1 << 23;

// Would the rectangle of m's space show, and can the backend draw it?
// Elastic and back easing pass through scale 0, so near-degenerate
// transforms are ordinary; they must draw nothing rather than fail.
bool drawable(const Affine& m, const Rect& rect) {
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return false;
    double area = std::fabs(m.a * m.d - m.b * m.c);
    // Upright (most draws), the sides' lengths are the scales themselves.
    bool upright = m.b == 0 && m.c == 0;
    double across = upright ? std::fabs(m.a) : std::hypot(m.a, m.b);
    double up = upright ? std::fabs(m.d) : std::hypot(m.c, m.d);
    if (area == 0) return false;
    // The parallelogram's height over each of its two sides.
    if (area * rect.size.height / across < kThinnestShown || area * rect.size.width / up < kThinnestShown)
        return false;
    Rect reach = m.applyToRect(rect);
    if (std::fabs(reach.minX()) > kFarthestPixel || std::fabs(reach.maxX()) > kFarthestPixel ||
        std::fabs(reach.minY()) > kFarthestPixel || std::fabs(reach.maxY()) > kFarthestPixel)
        return false;
    // The inverse's entries are these over the determinant.
    double largest = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
    return largest / area <= kMostUnitsPerPixel;
}

// The largest filtered copy kept of a picture: a window-sized one.
constexpr long long kMostCopyPixels = 2560LL * 1600;

// The texels a draw's rectangle covers, whole and within the texture.
PixelBox texelBox(const Texture* texture, const Rect& source) {
    return {std::max(0, static_cast<int>(std::lround(source.origin.x))),
            std::max(0, static_cast<int>(std::lround(source.origin.y))),
            std::min(texture->pixelsWide(), static_cast<int>(std::lround(source.maxX()))),
            std::min(texture->pixelsHigh(), static_cast<int>(std::lround(source.maxY())))};
}

// The tint times the opacity per channel, as the sampler takes it.
struct Multiplier {
    uint8_t channels[4];
    Multiplier(Color3B tint, uint8_t opacity)
        : channels{static_cast<uint8_t>((tint.r * opacity + 127) / 255),
                   static_cast<uint8_t>((tint.g * opacity + 127) / 255),
                   static_cast<uint8_t>((tint.b * opacity + 127) / 255), opacity} {}
};

// Source-over of `from` (its pixel `fromX`, `fromY` at the box's corner) onto
// the box of `onto`, both premultiplied ARGB32, at an opacity.
void compositeOver(cairo_surface_t* from, cairo_surface_t* onto, int fromX, int fromY, const PixelBox& box,
                   uint8_t opacity) {
    auto image = [](cairo_surface_t* surface) {
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface),
                                        cairo_image_surface_get_height(surface),
                                        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                                        cairo_image_surface_get_stride(surface));
    };
    pixman_image_t* source = image(from);
    pixman_image_t* destination = image(onto);
    const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(opacity * 257)};
    pixman_image_t* mask = opacity < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr;
    if (source && destination && (mask || opacity == 255))
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, destination, fromX, fromY, 0, 0, box.x0, box.y0,
                                 box.x1 - box.x0, box.y1 - box.y0);
    if (mask) pixman_image_unref(mask);
    if (source) pixman_image_unref(source);
    if (destination) pixman_image_unref(destination);
}

// The pixels of `whole` a draw reaching the device rectangle may change, with
// a pixel of margin: filtered draws reach half a texel past the quad.
PixelBox pixelsReached(const Rect& reach, const PixelBox& whole) {
    return {std::max(whole.x0, static_cast<int>(std::floor(reach.minX())) - 1),
            std::max(whole.y0, static_cast<int>(std::floor(reach.minY())) - 1),
            std::min(whole.x1, static_cast<int>(std::ceil(reach.maxX())) + 1),
            std::min(whole.y1, static_cast<int>(std::ceil(reach.maxY())) + 1)};
}

// What a failed draw is named by in the log.
std::string nameOf(const Texture* texture) {
    if (!texture) return "a filled rectangle";
    if (!texture->path().empty()) return texture->path();
    return "an unnamed " + std::to_string(texture->pixelsWide()) + "x" + std::to_string(texture->pixelsHigh()) +
           " picture";
}

}  // namespace

// One cairo operation of a blend: the operator, whether the source is the
// alpha-weighted copy, and the constant alpha it is painted with.
struct Renderer::Pass {
    cairo_operator_t op;
    bool squaredAlpha;
    double alpha;
};

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

void Renderer::pushTarget(cairo_surface_t* surface, const Affine& pointsToPixels, bool clearToBlack,
                          std::optional<PixelBox> part) {
    // What waits may show a render texture about to be drawn into.
    drawHeld();
    PixelBox whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    if (part)
        whole = {std::max(whole.x0, part->x0), std::max(whole.y0, part->y0), std::min(whole.x1, part->x1),
                 std::min(whole.y1, part->y1)};
    if (whole.empty()) whole = {0, 0, 0, 0};
    Target target{surface,      nullptr,      nullptr, pointsToPixels, Affine::identity(), {{whole, true, {}, {}}},
                  clearToBlack, {0, 0, 0, 0}, clearToBlack, {}, clearToBlack ? whole : PixelBox{0, 0, 0, 0}};
    cairo_surface_flush(surface);
    openDrawing(target);
    targets_.push_back(target);
}

void Renderer::pushRecording(DrawList& list, const Affine& pointsToPixels, int width, int height) {
    drawHeld();
    Target target{nullptr, nullptr, nullptr, pointsToPixels, Affine::identity(), {{{0, 0, width, height}, true, {}, {}}},
                  false,   {0, 0, 0, 0}, false, {}, {0, 0, 0, 0}};
    target.recording = &list;
    targets_.push_back(target);
    ordinals_.clear();
    owner_ = nullptr;
}

const void* Renderer::swapDrawOwner(const void* owner) {
    const void* before = owner_;
    owner_ = owner;
    return before;
}

namespace {

// FNV-1a over the values that decide a recorded draw's pixels.
class LookHash {
public:
    template <class T>
    LookHash& add(const T& value) {
        const auto* byte = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) value_ = (value_ ^ byte[i]) * 1099511628211ull;
        return *this;
    }
    LookHash& add(const Rect& r) { return add(r.origin.x).add(r.origin.y).add(r.size.width).add(r.size.height); }
    LookHash& add(const Affine& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    LookHash& add(const PixelBox& b) { return add(b.x0).add(b.y0).add(b.x1).add(b.y1); }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

void Renderer::record(const DrawOp& op) {
    DrawOp written = op;
    written.owner = owner_;
    written.ordinal = op.kind == DrawOp::Kind::Picture || op.kind == DrawOp::Kind::Fill ? ordinals_[owner_]++ : 0;
    targets_.back().recording->add(written);
}

void Renderer::popTarget() {
    if (targets_.empty()) return;
    if (targets_.back().recording) {
        targets_.pop_back();
        return;
    }
    // Nothing was drawn: the frame is black.
    settleClear();
    Target& top = targets_.back();
    closeDrawing(top);
    cairo_surface_mark_dirty(top.pixels);
    targets_.pop_back();
}

namespace {

void fillBlack(cairo_surface_t* surface, const PixelBox& box) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row + box.x0, row + box.x1, 0xff000000u);
    }
}

// Blackens `grown` outside `inner` (which it contains): four bands at most.
void fillBlackAround(cairo_surface_t* surface, const PixelBox& grown, const PixelBox& inner) {
    if (inner.x0 >= inner.x1 || inner.y0 >= inner.y1) {
        fillBlack(surface, grown);
        return;
    }
    fillBlack(surface, {grown.x0, grown.y0, grown.x1, inner.y0});
    fillBlack(surface, {grown.x0, inner.y1, grown.x1, grown.y1});
    fillBlack(surface, {grown.x0, inner.y0, inner.x0, inner.y1});
    fillBlack(surface, {inner.x1, inner.y0, grown.x1, inner.y1});
}

}  // namespace

// The clear is done lazily, only where drawing is about to reach: `cleared`
// bounds every pixel drawn so far, so growing it blackens only pixels nothing
// has drawn yet. A draw that replaces every pixel makes the rest unneeded.
bool Renderer::clearFor(const Rect& reach, bool replacesAll) {
    Target& target = targets_.back();
    if (!target.clearPending) return false;
    const PixelBox& whole = target.clips.front().box;
    if (replacesAll && coversTarget(reach)) {
        target.clearPending = false;
        return true;
    }
    PixelBox box = pixelsReached(reach, whole);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;
    PixelBox& done = target.cleared;
    PixelBox grown = unite(done, box);
    cairo_surface_flush(target.surface);
    fillBlackAround(target.surface, grown, done);
    cairo_surface_mark_dirty(target.surface);
    done = grown;
    return false;
}

void Renderer::drawHeld() {
    if (targets_.empty() || targets_.back().held.empty()) return;
    std::vector<Held> held;
    held.swap(targets_.back().held);
    Affine current = targets_.back().current;
    replaying_ = true;
    for (const Held& h : held) {
        targets_.back().current = h.current;
        drawTexture(h.texture, h.source, h.size, h.flipX, h.opacity, h.tint, h.blend);
        h.texture->release();
    }
    replaying_ = false;
    targets_.back().current = current;
    // The list keeps its room for the next frame's draws.
    held.clear();
    if (targets_.back().held.empty()) targets_.back().held.swap(held);
}

void Renderer::settleClear() {
    drawHeld();
    Target& target = targets_.back();
    if (!target.clearPending) return;
    target.clearPending = false;
    // Straight into the pixels: the clear ignores any clip in place.
    cairo_surface_flush(target.surface);
    fillBlackAround(target.surface, target.clips.front().box, target.cleared);
    cairo_surface_mark_dirty(target.surface);
}

void Renderer::dropHeld() {
    Target& target = targets_.back();
    for (const Held& held : target.held) held.texture->release();
    target.held.clear();
}

bool Renderer::coversTarget(const Rect& reach) const {
    const Target& target = targets_.back();
    const PixelBox& whole = target.clips.front().box;
    return target.clips.size() == 1 && reach.minX() <= whole.x0 && reach.minY() <= whole.y0 &&
           reach.maxX() >= whole.x1 && reach.maxY() >= whole.y1;
}

void Renderer::copyTexture(const Texture* texture, const Rect& source, const Affine& device) {
    Target& target = targets_.back();
    drawHeld();
    clearFor(device.applyToRect(source), true);
    if (copyRows(texture, source, device)) return;
    cairo_t* cr = target.cr;
    cairo_matrix_t matrix = toCairo(device);
    cairo_set_matrix(cr, &matrix);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture->surface());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, source.origin.x, source.origin.y, source.size.width, source.size.height);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    checkDrawing(texture);
}

bool Renderer::copyRows(const Texture* texture, const Rect& source, const Affine& device) {
    Target& target = targets_.back();
    cairo_surface_t* from = texture->surface();
    // Upright and unmirrored, texels of the picture itself, between surfaces
    // of one layout, unclipped (cairo blends a clip's part pixels): the copy
    // is row by row.
    const PixelBox texels{static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                          static_cast<int>(source.maxX()), static_cast<int>(source.maxY())};
    if (device.a <= 0 || device.d <= 0 || target.clips.size() != 1 || texels.x0 < 0 || texels.y0 < 0 ||
        texels.x1 > texture->pixelsWide() || texels.y1 > texture->pixelsHigh() ||
        cairo_image_surface_get_format(from) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(target.surface) != CAIRO_FORMAT_ARGB32 || !texture->isLive())
        return false;
    const unsigned char* in = cairo_image_surface_get_data(from);
    unsigned char* out = cairo_image_surface_get_data(target.surface);
    if (!in || !out) return false;
    // Texel (u, v) lands on pixel (u + tx, v + ty).
    const int dx = static_cast<int>(device.tx), dy = static_cast<int>(device.ty);
    const PixelBox& clip = target.clips.front().box;
    const PixelBox box{std::max(clip.x0, texels.x0 + dx), std::max(clip.y0, texels.y0 + dy),
                       std::min(clip.x1, texels.x1 + dx), std::min(clip.y1, texels.y1 + dy)};
    if (box.empty()) return true;
    // Strides in 32-bit words. Vector moves, not the string move memcpy
    // takes for rows this long: that is several times slower on some cores.
    const int inStride = cairo_image_surface_get_stride(from) / 4;
    const int outStride = cairo_image_surface_get_stride(target.surface) / 4;
    cairo_surface_flush(from);
    cairo_surface_flush(target.surface);
    const bool copied = pixman_blt(reinterpret_cast<uint32_t*>(const_cast<unsigned char*>(in)),
                                   reinterpret_cast<uint32_t*>(out), inStride, outStride, 32, 32, box.x0 - dx,
                                   box.y0 - dy, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    if (!copied) return false;
    cairo_surface_mark_dirty_rectangle(target.surface, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    return true;
}

void Renderer::openDrawing(Target& target) {
    // Draws go through a surface of our own over the target's pixels: should
    // cairo fail on one, only this surface and context are left in cairo's
    // error state, and the target itself stays usable.
    target.surface = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(target.pixels), cairo_image_surface_get_format(target.pixels),
        cairo_image_surface_get_width(target.pixels), cairo_image_surface_get_height(target.pixels),
        cairo_image_surface_get_stride(target.pixels));
    target.cr = cairo_create(target.surface);
    // Drawing a part of the target: cairo keeps to it too.
    const PixelBox& part = target.clips.front().box;
    if (part.x0 != 0 || part.y0 != 0 || part.x1 != cairo_image_surface_get_width(target.pixels) ||
        part.y1 != cairo_image_surface_get_height(target.pixels)) {
        cairo_rectangle(target.cr, part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        cairo_clip(target.cr);
    }
    for (std::size_t i = 1; i < target.clips.size(); ++i) {
        const Clip& clip = target.clips[i];
        cairo_save(target.cr);
        cairo_matrix_t matrix = toCairo(clip.device);
        cairo_set_matrix(target.cr, &matrix);
        cairo_rectangle(target.cr, clip.rect.origin.x, clip.rect.origin.y, clip.rect.size.width, clip.rect.size.height);
        cairo_clip(target.cr);
    }
}

void Renderer::closeDrawing(Target& target) {
    cairo_destroy(target.cr);
    cairo_surface_flush(target.surface);
    cairo_surface_destroy(target.surface);
}

void Renderer::checkDrawing(const Texture* texture) {
    Target& target = targets_.back();
    cairo_status_t status = cairo_status(target.cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(target.surface);
    if (status == CAIRO_STATUS_SUCCESS) return;
    // Cairo refuses a failing operation before it writes (its transform or
    // its source), then ignores everything after it: drawing goes on through
    // a fresh context over the pixels as they were before the failing draw.
    std::string name = nameOf(texture);
    if (reportedFailures_.insert(name).second)
        log("renderer: drawing %s failed: %s; drawing goes on without it", name.c_str(),
            cairo_status_to_string(status));
    closeDrawing(target);
    openDrawing(target);
}

void Renderer::noteTouched(const Rect& reach) {
    Target& target = targets_.back();
    target.touched = unite(target.touched, pixelsReached(reach, target.clips.front().box));
}

PixelBox Renderer::touchedBox() const { return targets_.empty() ? PixelBox{0, 0, 0, 0} : targets_.back().touched; }

const Affine& Renderer::currentTransform() const {
    static const Affine kIdentity;
    return targets_.empty() ? kIdentity : targets_.back().current;
}

void Renderer::setCurrentTransform(const Affine& transform) {
    if (!targets_.empty()) targets_.back().current = transform;
}

void Renderer::drawTexture(const Texture* texture, const Rect& source, Size size, bool flipX, uint8_t opacity,
                           Color3B tint, BlendFunc blend) {
    if (!texture || targets_.empty() || source.size.width <= 0 || source.size.height <= 0) return;
    if (size.width <= 0 || size.height <= 0) return;
    Target& target = targets_.back();
    cairo_t* cr = target.cr;

    // Texture pixels (row 0 at the top) onto the node rectangle (0,0)-(size), y up.
    double kx = size.width / source.size.width, ky = size.height / source.size.height;
    Affine textureToNode = flipX ? Affine{-kx, 0, 0, -ky, size.width + source.origin.x * kx,
                                          size.height + source.origin.y * ky}
                                 : Affine{kx, 0, 0, -ky, -source.origin.x * kx, size.height + source.origin.y * ky};
    Affine device = target.base * target.current * textureToNode;
    if (!drawable(device, source)) return;
    const Rect reach =
        device.applyToRect({source.origin.x - 1, source.origin.y - 1, source.size.width + 2, source.size.height + 2});
    noteTouched(reach);
    // Nothing of the source at all, and a destination factor that keeps the pixel: no change.
    bool keepsDestination = blend.destination == BlendFactor::One || blend.destination == BlendFactor::OneMinusSrcAlpha;
    if (opacity == 0 && keepsDestination) return;
    if (target.recording) {
        const Clip& clip = target.clips.back();
        DrawOp op{DrawOp::Kind::Picture, nullptr, 0, 0, pixelsReached(reach, clip.box), const_cast<Texture*>(texture),
                  texture->revision(), device, target.current, source, size, flipX, opacity, tint, blend, {}};
        op.look = LookHash()
                      .add(texture->serial())
                      .add(source)
                      .add(size.width)
                      .add(size.height)
                      .add(flipX)
                      .add(opacity)
                      .add(tint)
                      .add(blend)
                      .add(device)
                      .add(clip.look)
                      .add(clip.box)
                      .value();
        record(op);
        return;
    }
    bool nearest = mapsPixelsOneToOne(device);
    bool wholePixels = source.origin.x == std::floor(source.origin.x) &&
                       source.origin.y == std::floor(source.origin.y) &&
                       source.size.width == std::floor(source.size.width) &&
                       source.size.height == std::floor(source.size.height);
    // What is drawn of the rectangle: all of it, or at whole pixels only the
    // part of the texture that holds anything, when nothing else can change.
    Rect shown = source;
    bool opaqueCopy = false;
    if (nearest) {
        device.tx = std::round(device.tx);
        device.ty = std::round(device.ty);
        // Opaque texels at full opacity: source-over, and alpha-weighted
        // source-over, give the source itself, so the draw is a copy.
        bool overBlend = blend.destination == BlendFactor::OneMinusSrcAlpha &&
                         (blend.source == BlendFactor::One || blend.source == BlendFactor::SrcAlpha);
        opaqueCopy = wholePixels && overBlend && opacity == 255 && tint == kWhite && texture->isOpaque();
    }
    // The frame's draws wait until it is finished or something else is done
    // to it: a picture that covers it opaquely hides every one before it,
    // and they need not be drawn at all.
    if (target.holdsDraws && target.clips.size() == 1 && !replaying_) {
        if (opaqueCopy && coversTarget(device.applyToRect(source))) dropHeld();
        Texture* waiting = const_cast<Texture*>(texture);
        waiting->retain();
        target.held.push_back({waiting, source, size, flipX, opacity, tint, blend, target.current});
        return;
    }
    if (nearest) {
        if (opaqueCopy) {
            copyTexture(texture, source, device);
            return;
        }
        if (wholePixels && keepsDestination) {
            const PixelBox& content = texture->contentBox();
            float x0 = std::max(source.minX(), static_cast<float>(content.x0));
            float y0 = std::max(source.minY(), static_cast<float>(content.y0));
            float x1 = std::min(source.maxX(), static_cast<float>(content.x1));
            float y1 = std::min(source.maxY(), static_cast<float>(content.y1));
            if (x0 >= x1 || y0 >= y1) return;
            shown = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    // Upright, source-over and with a tint that stays (a brush, a tinted
    // button) cairo's own bilinear path is the fastest; everything else that
    // is transformed takes one pass of our sampler. A frame's tinted draws
    // always take the sampler: drawn in part, a frame must come out as drawn
    // whole, whatever tints were asked for before.
    bool upright = std::fabs(device.b) < 1e-9 && std::fabs(device.c) < 1e-9;
    bool cairoFilters = upright && blend == kBlendPremultipliedOver &&
                        (tint == kWhite || (!target.holdsDraws && texture->keepsTint(tint)));
    // Filtered, the quad's edge texels fade out over a texel beyond it.
    if (target.clearPending)
        clearFor(device.applyToRect({shown.origin.x - 1, shown.origin.y - 1, shown.size.width + 2,
                                     shown.size.height + 2}),
                 false);
    // Texels as they are, unmirrored, from inside the picture, at whole pixels
    // of an unclipped target (a brush stamp): blended straight into the pixels.
    bool insidePicture = shown.origin.x >= 0 && shown.origin.y >= 0 && shown.maxX() <= texture->pixelsWide() &&
                         shown.maxY() <= texture->pixelsHigh();
    bool untouchedTexels = opacity == 255 && tint == kWhite && device.a > 0 && device.d > 0;
    if (nearest && wholePixels && insidePicture && untouchedTexels && target.clips.size() == 1 && texture->isLive()) {
        PixelBox rect{static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                      static_cast<int>(shown.maxX()), static_cast<int>(shown.maxY())};
        if (drawWholePixels(target.surface, target.clips.front().box, texture->surface(), rect,
                            static_cast<int>(device.tx) + rect.x0, static_cast<int>(device.ty) + rect.y0, blend))
            return;
    }
    // A draw that reaches no pixel inside the clip changes nothing (a
    // picture scrolled out of view, a sparkle parked off the screen).
    if (pixelsReached(reach, target.clips.back().box).empty()) return;
    // A filtered picture that stays put is filtered once and then composited.
    if (!nearest && blend == kBlendPremultipliedOver && target.clips.back().isBox &&
        drawKeptCopy(texture, shown, device, opacity, tint, cairoFilters))
        return;
    if (!nearest && !cairoFilters && target.clips.back().isBox &&
        drawTransformed(target.surface, target.clips.back().box, texture->surface(), texelBox(texture, shown), device,
                        Multiplier(tint, opacity).channels, blend))
        return;

    // The GL rule colour = src * sf + dst * df on the premultiplied, tinted
    // source, as at most two exact cairo operations.
    double o = opacity / 255.0;
    Pass passes[2];
    int count = 0;
    bool clipToQuad = false;
    auto sourceTerm = [&](cairo_operator_t op) {
        switch (blend.source) {
            case BlendFactor::Zero: break;
            case BlendFactor::One: passes[count++] = {op, false, o}; break;
            case BlendFactor::SrcAlpha: passes[count++] = {op, true, o * o}; break;
            case BlendFactor::OneMinusSrcAlpha: {
                static bool reported = false;
                if (!reported) log("renderer: source factor one-minus-source-alpha is drawn as one");
                reported = true;
                passes[count++] = {op, false, o};
                break;
            }
        }
    };
    switch (blend.destination) {
        case BlendFactor::One: sourceTerm(CAIRO_OPERATOR_ADD); break;
        case BlendFactor::OneMinusSrcAlpha:
            if (blend.source == BlendFactor::One) {
                passes[count++] = {CAIRO_OPERATOR_OVER, false, o};
            } else {
                passes[count++] = {CAIRO_OPERATOR_DEST_OUT, false, o};
                sourceTerm(CAIRO_OPERATOR_ADD);
            }
            break;
        case BlendFactor::Zero:
            // The quad's pixels are replaced, transparent texels included:
            // cleared, then the source term added.
            clipToQuad = true;
            passes[count++] = {CAIRO_OPERATOR_CLEAR, false, 1};
            sourceTerm(CAIRO_OPERATOR_ADD);
            break;
        case BlendFactor::SrcAlpha:
            clipToQuad = true;
            passes[count++] = {CAIRO_OPERATOR_DEST_IN, false, o};
            sourceTerm(CAIRO_OPERATOR_ADD);
            break;
    }
    if (count == 0) return;

    paintPasses(cr, texture, shown, device, passes, count, nearest, clipToQuad, tint);
    checkDrawing(texture);
}

void Renderer::paintPasses(cairo_t* cr, const Texture* texture, const Rect& source, const Affine& device,
                           const Pass* passes, int count, bool nearest, bool clipToQuad, Color3B tint) {
    cairo_matrix_t matrix = toCairo(device);
    cairo_set_matrix(cr, &matrix);
    bool wholeTexture = source.origin.x == 0 && source.origin.y == 0 && source.size.width == texture->pixelsWide() &&
                        source.size.height == texture->pixelsHigh();
    bool clip = clipToQuad || !wholeTexture;
    if (clip) {
        cairo_save(cr);
        cairo_rectangle(cr, source.origin.x, source.origin.y, source.size.width, source.size.height);
        cairo_clip(cr);
    }
    for (int i = 0; i < count; ++i) paintPass(cr, texture, passes[i], nearest, tint);
    if (clip) cairo_restore(cr);
}

cairo_surface_t* Renderer::makeCopy(const Texture* texture, const Rect& source, const Affine& toCopy, int width,
                                    int height, Color3B tint, bool cairoFilters) {
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Wider or taller than cairo's images can be: no pixels to draw into.
    if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pixels);
        return nullptr;
    }
    // Drawn over nothing, source-over leaves each pixel the filtered texel itself.
    bool drawn = !cairoFilters && drawTransformed(pixels, {0, 0, width, height}, texture->surface(),
                                                  texelBox(texture, source), toCopy,
                                                  Multiplier(tint, 255).channels, kBlendPremultipliedOver);
    if (!drawn && cairo_surface_status(pixels) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(pixels);
        const Pass over{CAIRO_OPERATOR_OVER, false, 1};
        paintPasses(cr, texture, source, toCopy, &over, 1, false, false, tint);
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(pixels);
            return nullptr;
        }
    }
    if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pixels);
        return nullptr;
    }
    cairo_surface_flush(pixels);
    return pixels;
}

bool Renderer::drawKeptCopy(const Texture* texture, const Rect& source, const Affine& device, uint8_t opacity,
                            Color3B tint, bool cairoFilters) {
    Target& target = targets_.back();
    if (cairo_image_surface_get_format(target.surface) != CAIRO_FORMAT_ARGB32) return false;
    const double wholeX = std::floor(device.tx), wholeY = std::floor(device.ty);
    Affine toCopy = device;
    toCopy.tx -= wholeX;
    toCopy.ty -= wholeY;
    // Kept at full opacity: a fading picture composites one copy at each.
    const CopyPlacement placement{source, device.a, device.b, device.c, device.d, toCopy.tx, toCopy.ty, tint};
    bool wanted = false;
    const TransformedCopies::Copy* copy = texture->copies().find(placement, wanted);
    // Not kept (a picture that moves or pulses), the copy is made for this
    // draw alone: a placement's pixels come out the same whichever frames
    // drew it before, as a frame drawn in part must match one drawn whole.
    TransformedCopies::Copy made{nullptr, {0, 0, 0, 0}};
    if (!copy) {
        // What a filtered draw may touch, as the general path reaches it.
        Rect reach = toCopy.applyToRect(
            {source.origin.x - 1, source.origin.y - 1, source.size.width + 2, source.size.height + 2});
        PixelBox box{static_cast<int>(std::floor(reach.minX())) - 1, static_cast<int>(std::floor(reach.minY())) - 1,
                     static_cast<int>(std::ceil(reach.maxX())) + 1, static_cast<int>(std::ceil(reach.maxY())) + 1};
        const long long area = static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0);
        if (area > kMostCopyPixels) return false;
        // Past the budget the copy is still made, for this draw alone, so the
        // pixels stay those of a copy whatever the budget held.
        const bool keep = wanted && texture->copies().makeRoom(placement, box.x1 - box.x0, box.y1 - box.y0);
        toCopy.tx -= box.x0;
        toCopy.ty -= box.y0;
        cairo_surface_t* pixels =
            makeCopy(texture, source, toCopy, box.x1 - box.x0, box.y1 - box.y0, tint, cairoFilters);
        if (!pixels) return false;
        if (keep) {
            texture->copies().keep(placement, pixels, box);
            copy = texture->copies().find(placement, wanted);
        } else {
            made = {pixels, box};
            copy = &made;
        }
    }
    if (!copy) return false;

    // The copy's place on the target, within the clip.
    const PixelBox& clip = target.clips.back().box;
    const double left = wholeX + copy->box.x0, top = wholeY + copy->box.y0;
    const int x0 = static_cast<int>(std::max<double>(clip.x0, left));
    const int y0 = static_cast<int>(std::max<double>(clip.y0, top));
    const int x1 = static_cast<int>(std::min<double>(clip.x1, wholeX + copy->box.x1));
    const int y1 = static_cast<int>(std::min<double>(clip.y1, wholeY + copy->box.y1));
    if (x0 < x1 && y0 < y1) {
        cairo_surface_flush(target.surface);
        compositeOver(copy->surface, target.surface, x0 - static_cast<int>(left), y0 - static_cast<int>(top),
                      {x0, y0, x1, y1}, opacity);
        cairo_surface_mark_dirty_rectangle(target.surface, x0, y0, x1 - x0, y1 - y0);
    }
    if (made.surface) cairo_surface_destroy(made.surface);
    return true;
}

void Renderer::paintPass(cairo_t* cr, const Texture* texture, const Pass& pass, bool nearest, Color3B tint) {
    cairo_set_operator(cr, pass.op);
    if (pass.op == CAIRO_OPERATOR_CLEAR) {
        cairo_paint(cr);  // the whole clip, whatever the texels
        return;
    }
    cairo_filter_t filter = nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
    bool tinted = !(tint == kWhite);
    // Untransformed, a white texture through a mask needs no copy; filtered, a mask is slow.
    if (tinted && nearest && texture->isWhiteWithAlpha()) {
        // White texels times the tint are the tint: a solid colour through the texture's alpha.
        cairo_surface_t* alpha = pass.squaredAlpha ? texture->variant(kWhite, true) : texture->surface();
        cairo_set_source_rgba(cr, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, pass.alpha);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(alpha);
        cairo_pattern_set_filter(mask, filter);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        return;
    }
    cairo_surface_t* pixels =
        tinted || pass.squaredAlpha ? texture->variant(tint, pass.squaredAlpha) : texture->surface();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    cairo_pattern_set_filter(pattern, filter);
    cairo_set_source(cr, pattern);
    if (pass.alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, pass.alpha);
    cairo_pattern_destroy(pattern);
}

void Renderer::fillRect(const Rect& rect, Color4B color) {
    if (targets_.empty() || color.a == 0) return;
    drawHeld();
    Target& target = targets_.back();
    Affine device = target.base * target.current;
    if (!drawable(device, rect)) return;
    if (target.recording) {
        const Clip& clip = target.clips.back();
        DrawOp op{DrawOp::Kind::Fill, nullptr, 0, 0, pixelsReached(device.applyToRect(rect), clip.box), nullptr,
                  0, device, target.current, rect, {}, false, 0, kWhite, {}, color};
        op.look = LookHash().add(rect).add(color).add(device).add(clip.look).add(clip.box).value();
        record(op);
        return;
    }
    // An opaque colour over the whole target (a backdrop) leaves nothing of the clear.
    bool upright = std::fabs(device.b) < 1e-9 && std::fabs(device.c) < 1e-9;
    noteTouched(device.applyToRect(rect));
    clearFor(device.applyToRect(rect), color.a == 255 && upright);
    cairo_matrix_t matrix = toCairo(device);
    cairo_set_matrix(target.cr, &matrix);
    cairo_set_operator(target.cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(target.cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_rectangle(target.cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(target.cr);
    checkDrawing(nullptr);
}

void Renderer::pushClipRect(const Rect& rect) {
    if (targets_.empty()) return;
    drawHeld();
    Target& target = targets_.back();
    Affine device = target.base * target.current;
    Clip clip = target.clips.back();
    clip.rect = rect;
    clip.device = device;
    // A clip squashed to nothing lets nothing through.
    bool empty = !drawable(device, rect);
    if (empty) {
        clip.rect = Rect();
        clip.device = Affine::identity();
    }
    if (target.recording) {
        clip.look = LookHash().add(clip.look).add(clip.rect).add(clip.device).value();
        record({DrawOp::Kind::PushClip, nullptr, 0, 0, {0, 0, 0, 0}, nullptr, 0, {}, target.current, rect, {}, false, 0,
                kWhite, {}, {}});
    } else {
        cairo_save(target.cr);
        cairo_matrix_t matrix = toCairo(clip.device);
        cairo_set_matrix(target.cr, &matrix);
        cairo_rectangle(target.cr, clip.rect.origin.x, clip.rect.origin.y, clip.rect.size.width,
                        clip.rect.size.height);
        cairo_clip(target.cr);
    }
    // Our own sampler clips to whole pixels; a turned clip is left to cairo.
    if (empty) {
        clip.box = {0, 0, 0, 0};
        clip.isBox = true;
    } else if (clip.isBox && std::fabs(device.b) < 1e-9 && std::fabs(device.c) < 1e-9) {
        Rect pixels = device.applyToRect(rect);
        clip.box = {std::max(clip.box.x0, static_cast<int>(std::lround(pixels.minX()))),
                    std::max(clip.box.y0, static_cast<int>(std::lround(pixels.minY()))),
                    std::min(clip.box.x1, static_cast<int>(std::lround(pixels.maxX()))),
                    std::min(clip.box.y1, static_cast<int>(std::lround(pixels.maxY())))};
    } else {
        clip.isBox = false;
    }
    target.clips.push_back(clip);
}

void Renderer::popClip() {
    if (targets_.empty() || targets_.back().clips.size() < 2) return;
    drawHeld();
    if (targets_.back().recording)
        record({DrawOp::Kind::PopClip, nullptr, 0, 0, {0, 0, 0, 0}, nullptr, 0, {}, {}, {}, {}, false, 0, kWhite, {}, {}});
    else
        cairo_restore(targets_.back().cr);
    targets_.back().clips.pop_back();
}

}  // namespace engine
