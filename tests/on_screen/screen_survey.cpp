/*
 * Measures what a scene graph draws and where it takes taps, then checks the two against each
 * other. survey() walks the tree through collect(), which gets the world box of each picture's
 * visible pixels from drawnBox() and files the picture as a control or as decor. problems() reads
 * only those records and the extra tap areas, never the nodes, so a survey has to be taken again
 * once the scene has moved. Boxes are compared in world coordinates with y upwards, and edges that
 * merely touch are forgiven.
 */
#include "on_screen/screen_survey.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "game/widgets/palette_swatch_menu.h"
#include "game/widgets/strip_swatch_menu.h"
#include "engine/render/texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace on_screen_test {
namespace {

const engine::Rect kWindow{0, 0, 1024, 768};
// Pixels fainter than this (a tenth of full alpha) do not show as a shape.
constexpr int kDrawnAlpha = 26;
// Decor meant to run off an edge hangs over it by at least this much.
constexpr float kPlainOverhang = 20;
// Boxes that share no more than this are taken as touching, not overlapping.
constexpr float kTouching = 0.01f;

// Tap targets whose taps do nothing: full-window blockers under popups and
// the race, and the race's result panels under its buttons.
const std::set<std::string> kBackdrops = {
    "levelcomplated_Transperent_Layer.png", "Popup_Transperent.png",    "Complete_PopupBg.png",
    "twoPlayerBg.png",                      "player1LavelCopmlite.png", "player2LavelCopmlite.png",
};

// The bare file name is the key for the backdrop, sprite button and run-off sets, so equal names
// in different folders count as one picture.
std::string pictureOf(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture()) return "";
    return std::filesystem::path(sprite->texture()->path()).filename().string();
}

// Boxes 0..10 and 10..20 share a width of 0 and give nothing. Boxes that lie apart give a negative
// width, which the same test rejects.
std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 - x0 <= kTouching || y1 - y0 <= kTouching) return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The slack absorbs rounding in the transforms: against an edge at 0, -0.005 still counts as
// inside and -0.02 does not.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kTouching && inner.maxX() <= outer.maxX() + kTouching &&
           inner.minY() >= outer.minY() - kTouching && inner.maxY() <= outer.maxY() + kTouching;
}

bool hasArea(const engine::Rect& r) { return r.size.width > kTouching && r.size.height > kTouching; }

std::string text(const engine::Rect& r) {
    std::ostringstream out;
    out << "x " << r.minX() << ".." << r.maxX() << ", y " << r.minY() << ".." << r.maxY();
    return out.str();
}

// Is every ancestor shown? Scale 0 anywhere hides a node as well.
bool shown(const engine::Node* node) {
    // Starts at the node itself and climbs past the survey's root. collect() prunes invisible
    // nodes on its way down, but it does not see zero scales or hidden ancestors of the root.
    for (const engine::Node* n = node; n; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
    }
    return true;
}

// The world box left open by all clipping scroll views above the node, or nothing when none clips.
// The search starts at the parent, so a view does not clip itself.
std::optional<engine::Rect> clipOf(const engine::Node* node) {
    std::optional<engine::Rect> clip;
    for (const engine::Node* n = node->parent(); n; n = n->parent()) {
        const auto* view = dynamic_cast<const engine::ScrollView*>(n);
        if (!view || !view->isClipping()) continue;
        const engine::Size size = view->viewSize();
        const engine::Rect rect = view->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
        if (!clip) {
            clip = rect;
        } else {
            const std::optional<engine::Rect> both = intersection(*clip, rect);
            // Views that do not overlap leave an empty box. Returning nothing would mean "not
            // clipped" and bring a hidden control back into sight.
            clip = both ? *both : engine::Rect{rect.origin, {0, 0}};
        }
    }
    return clip;
}

bool isBanded(const engine::Node* item) {
    const engine::Node* menu = item->parent();
    return dynamic_cast<const PaletteSwatchMenu*>(menu) || dynamic_cast<const StripSwatchMenu*>(menu);
}

// Parents are filed before their children, and an invisible node drops its whole subtree. The node
// must not be null.
void collect(engine::Node* node, const SpriteButtons& spriteButtons, Survey& out) {
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::ImageMenuItem*>(node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(item->parent());
        const std::string picture = pictureOf(item->normalImage());
        const std::optional<engine::Rect> drawn = drawnBox(item->normalImage());
        // An item that fails any of these tests is dropped altogether. It does not fall back to
        // decor, because the return below ends this branch.
        if (item->isEnabled() && menu && menu->isEnabled() && shown(item) && drawn && !kBackdrops.count(picture)) {
            // The hit rectangle is taken in the menu's space, so the menu's transform brings it to
            // the window, not the item's own.
            const engine::Rect hit = menu->nodeToWorldTransform().applyToRect(item->hitRect());
            out.controls.push_back({picture, *drawn, hit, clipOf(item), isBanded(item)});
        }
        // The item's pictures are its own; they are not decor.
        return;
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        const std::string picture = pictureOf(sprite);
        const std::optional<engine::Rect> drawn = drawnBox(sprite);
        const engine::Size size = sprite->contentSize();
        // Uses the unscaled size, and both sides must reach the window's: 1024 x 700 is still
        // decor.
        const bool fullWindow = size.width >= kWindow.size.width && size.height >= kWindow.size.height;
        if (drawn && shown(sprite) && sprite->opacity() > 0) {
            if (spriteButtons.count(picture)) {
                // The bounding box is in the parent's space, so a sprite button needs a parent and
                // cannot be a parentless root.
                const engine::Rect hit = sprite->parent()->nodeToWorldTransform().applyToRect(sprite->boundingBox());
                out.controls.push_back({picture, *drawn, hit, clipOf(sprite), false});
            } else if (!fullWindow) {
                out.decor.push_back({picture, *drawn});
            }
        }
    }
    // Outside the tests above, so children of a transparent or full-window sprite are still
    // surveyed.
    for (engine::Node* child : node->children()) collect(child, spriteButtons, out);
}

// Where taps reach a control: its hit box, and for a swatch only the part
// inside its strip. Free drawing's band ends with its strip; the lesson's
// reaches 50 units past the top of its strip (610 against 560), where the
// fifth swatch, centred at 585, takes taps out of sight whatever its picture.
engine::Rect reach(const Control& control) {
    if (!control.banded || !control.clip) return control.hit;
    const std::optional<engine::Rect> inStrip = intersection(control.hit, *control.clip);
    // A swatch scrolled wholly out of its strip gets a box without size, which intersects nothing
    // and so takes no taps.
    return inStrip ? *inStrip : engine::Rect{control.hit.origin, {0, 0}};
}

}  // namespace

std::optional<engine::Rect> drawnBox(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture()) return std::nullopt;
    cairo_surface_t* surface = sprite->texture()->surface();
    // Cairo may hold back drawing, so the surface has to be flushed before its pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const engine::Rect rect = sprite->textureRect();
    const int x0 = static_cast<int>(rect.minX()), y0 = static_cast<int>(rect.minY());
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    const engine::Affine toWorld = sprite->nodeToWorldTransform();
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    auto add = [&](engine::Vec2 p) {
        const engine::Vec2 q = toWorld.apply(p);
        // The first point sets all four limits. Starting from the zeros would stretch each box to
        // the window's origin.
        if (!any) {
            minX = maxX = q.x;
            minY = maxY = q.y;
            any = true;
        }
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    };
    // The outermost drawn pixels of each row, so that a turned sprite is
    // measured by its shape and not by its rectangle.
    for (int row = 0; row < h; ++row) {
        // The stride counts bytes, so the row offset is added before the cast and the column
        // offset after it, in whole pixels.
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + (y0 + row) * stride) + x0;
        int first = -1, last = -1;
        for (int col = 0; col < w; ++col) {
            // The top byte of a 32-bit ARGB pixel is its alpha: 25 is skipped, 26 counts as drawn.
            if (static_cast<int>(pixels[col] >> 24) < kDrawnAlpha) continue;
            if (first < 0) first = col;
            last = col;
        }
        if (first < 0) continue;
        // Node coordinates have y upwards; pixel rows go down.
        const float top = static_cast<float>(h - row), bottom = static_cast<float>(h - row - 1);
        // With h = 10, row 0 spans y 10 to 9 and row 9 spans 1 to 0. Columns 3 to 5 span x 3 to 6,
        // hence last + 1.
        for (float y : {top, bottom}) {
            add({static_cast<float>(first), y});
            add({static_cast<float>(last + 1), y});
        }
    }
    if (!any) return std::nullopt;
    const engine::Rect box{minX, minY, maxX - minX, maxY - minY};
    // A node scaled to 0 maps its pixels onto a line or a point, which counts as not drawn.
    if (!hasArea(box)) return std::nullopt;
    return box;
}

// World transforms and shown() also take in what stands above the root, so a hidden parent of the
// root gives an empty survey.
Survey survey(engine::Node* root, const SpriteButtons& spriteButtons) {
    Survey out;
    collect(root, spriteButtons, out);
    return out;
}

std::vector<std::string> problems(const Survey& survey, const std::vector<TapArea>& tapAreas,
                                  const std::set<std::string>& runsOffEdge) {
    std::vector<std::string> found;
    for (const Control& control : survey.controls) {
        const std::string name = control.picture + " drawn at " + text(control.drawn);
        const engine::Rect seenThrough = control.clip ? *control.clip : kWindow;
        const std::optional<engine::Rect> seen = intersection(control.drawn, seenThrough);
        // The strip may itself reach past the window, so what it lets through is cut by the window
        // again.
        const std::optional<engine::Rect> onScreen = seen ? intersection(*seen, kWindow) : std::nullopt;
        if (!onScreen) {
            // Out of sight (another page, scrolled away): it must not take taps in sight either.
            const std::optional<engine::Rect> tappable = intersection(reach(control), kWindow);
            if (tappable) found.push_back(control.picture + " is out of sight but takes taps at " + text(*tappable));
            continue;
        }
        if (!inside(control.drawn, kWindow)) found.push_back(name + " is cut by the window");
        if (control.clip && !inside(control.drawn, *control.clip))
            found.push_back(name + " is cut by its strip at " + text(*control.clip));
        if (!inside(control.drawn, control.hit))
            found.push_back(name + " reaches outside its hit box " + text(control.hit));
        if (control.banded) {
            const engine::Rect& d = control.drawn;
            // Two opposite corners are tested, moved 0.01 inwards so that a picture flush with the
            // band's edge passes. Each corner outside adds its own line.
            for (engine::Vec2 corner : {engine::Vec2{d.minX() + 0.01f, d.minY() + 0.01f},
                                        engine::Vec2{d.maxX() - 0.01f, d.maxY() - 0.01f}}) {
                if (!TapMenuBase::insideBand(corner)) found.push_back(name + " reaches outside the strip's band");
            }
        }
        for (const Control& other : survey.controls) {
            // Compares addresses, not names, so two controls with the same picture are still
            // checked against each other.
            if (&other == &control) continue;
            if (const std::optional<engine::Rect> lost = intersection(control.drawn, reach(other)))
                found.push_back(name + " lies under the hit box of " + other.picture + " at " + text(*lost));
        }
        for (const TapArea& area : tapAreas) {
            if (const std::optional<engine::Rect> lost = intersection(control.drawn, area.area))
                found.push_back(name + " lies in the " + area.name + " at " + text(*lost));
        }
    }
    for (const Decor& decor : survey.decor) {
        const std::string name = decor.picture + " drawn at " + text(decor.drawn);
        const engine::Rect& d = decor.drawn;
        // Decor wholly outside the window is waiting off stage and is no problem.
        if (!intersection(d, kWindow)) continue;
        if (runsOffEdge.count(decor.picture)) {
            // The largest overhang of the four sides. At x -30..50 it is 30 and passes, at x
            // -5..75 it is 5 and is reported. Decor wholly inside gives no positive value and is
            // reported too.
            const float overhang =
                std::max({kWindow.minX() - d.minX(), d.maxX() - kWindow.maxX(), kWindow.minY() - d.minY(),
                          d.maxY() - kWindow.maxY()});
            if (overhang < kPlainOverhang) found.push_back(name + " only just runs off the window");
        } else if (!inside(d, kWindow)) {
            found.push_back(name + " is cut by the window");
        }
    }
    return found;
}

}  // namespace on_screen_test
