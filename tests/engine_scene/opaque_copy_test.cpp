// Opaque pictures drawn whole at full opacity are copied, and a frame whose
// first draw covers it opaquely is not cleared first: the frames must be
// exactly what blending every picture over a black frame gives.
#include <gtest/gtest.h>

#include <cairo.h>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::SceneTest;

namespace {

// Opaque, every pixel a different colour.
Pixel opaqueTexel(int x, int y) { return {(x * 7) % 256, (y * 5) % 256, (x * y) % 256, 255}; }
// The same with one transparent corner: not opaque.
Pixel nearlyOpaqueTexel(int x, int y) { return x == 0 && y == 0 ? Pixel{} : opaqueTexel(x, y); }

struct Drawn {
    Pixel (*texel)(int, int);
    int width, height;
    Vec2 at;  // lower-left corner, design units
    BlendFunc blend;
    uint8_t opacity;
    bool flipX;
    bool clipped;  // inside a scroll view's 300 x 200 window at (100, 100)
};

// Pictures drawn one after another in a frame.
struct Case {
    const char* name;
    std::vector<Drawn> drawn;
};

constexpr BlendFunc kOver = kBlendPremultipliedOver;
constexpr BlendFunc kAlpha = kBlendAlphaOver;
const Drawn kWindow{opaqueTexel, 1024, 768, {0, 0}, kOver, 255, false, false};
const Drawn kSmallFaded{opaqueTexel, 40, 30, {20, 700}, kOver, 100, false, false};
const Drawn kNearlyOpaque{nearlyOpaqueTexel, 40, 30, {600, 300}, kOver, 255, false, false};

const Case kCases[] = {
    {"whole window", {kWindow}},
    {"whole window, alpha-weighted", {{opaqueTexel, 1024, 768, {0, 0}, kAlpha, 255, false, false}}},
    {"whole window, mirrored", {{opaqueTexel, 1024, 768, {0, 0}, kOver, 255, true, false}}},
    {"whole window, faded", {{opaqueTexel, 1024, 768, {0, 0}, kOver, 128, false, false}}},
    {"whole window, alpha-weighted and faded", {{opaqueTexel, 1024, 768, {0, 0}, kAlpha, 200, false, false}}},
    {"whole window, one clear pixel", {{nearlyOpaqueTexel, 1024, 768, {0, 0}, kAlpha, 255, false, false}}},
    {"whole window, in a clip", {{opaqueTexel, 1024, 768, {0, 0}, kOver, 255, false, true}}},
    {"part of the window", {{opaqueTexel, 300, 200, {50, 60}, kOver, 255, false, false}}},
    {"past the window's edges", {{opaqueTexel, 1100, 800, {-30, -20}, kAlpha, 255, false, false}}},
    {"a small faded picture alone", {kSmallFaded}},
    {"a small picture, then the whole window", {kSmallFaded, kWindow}},
    {"the whole window, then a small picture", {kWindow, kSmallFaded}},
    {"small pictures apart, then one over both",
     {kSmallFaded, kNearlyOpaque, {opaqueTexel, 700, 500, {10, 200}, kOver, 90, false, false}}},
    {"a small picture, then one in a clip", {kSmallFaded, {opaqueTexel, 500, 400, {0, 0}, kOver, 255, false, true}}},
    {"past the window's left and bottom", {{opaqueTexel, 300, 200, {-50, -40}, kOver, 255, false, false}}},
    {"past the window's right and top", {{opaqueTexel, 300, 200, {900, 650}, kAlpha, 255, false, false}}},
    {"in a clip, past its edges", {{opaqueTexel, 300, 200, {50, 160}, kOver, 255, false, true}}},
    {"in a clip, wholly outside it", {{opaqueTexel, 60, 50, {450, 120}, kOver, 255, false, true}, kSmallFaded}},
    {"off the window", {{opaqueTexel, 60, 50, {1030, 100}, kOver, 255, false, false}, kSmallFaded}},
    // Draws after the clear is settled and then hidden by a cover: a menu's
    // backdrop under its full-window title cover.
    {"the whole window, pictures, the whole window again",
     {kWindow, kSmallFaded, kNearlyOpaque, {opaqueTexel, 1024, 768, {0, 0}, kAlpha, 255, false, false}}},
    {"the whole window twice, then a small picture",
     {kWindow, {opaqueTexel, 1024, 768, {0, 0}, kAlpha, 255, false, false}, kSmallFaded}},
    {"pictures, then the whole window mirrored over them", {kWindow, kSmallFaded, {opaqueTexel, 1024, 768, {0, 0}, kOver, 255, true, false}}},
    {"pictures, then the whole window faded over them", {kWindow, kNearlyOpaque, {opaqueTexel, 1024, 768, {0, 0}, kOver, 250, false, false}}},
    {"pictures, then a clipped whole window, then a small picture",
     {kWindow, kSmallFaded, {opaqueTexel, 1024, 768, {0, 0}, kOver, 255, false, true}, kNearlyOpaque}},
};

// The frame as cairo composes it: a black frame, each picture blended over
// it by the GL rule at its opacity (src weighted by its alpha for the
// alpha-weighted blend), inside its clip.
cairo_surface_t* expectedFrame(const std::vector<Drawn>& drawn, const std::vector<cairo_surface_t*>& pictures) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        cairo_save(cr);
        if (d.clipped) {
            cairo_rectangle(cr, 100, 768 - 300, 300, 200);
            cairo_clip(cr);
        }
        // Placed with its top-left corner in frame pixels (y down).
        cairo_translate(cr, d.at.x, 768 - d.at.y - d.height);
        if (d.flipX) {
            cairo_translate(cr, d.width, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_set_source_surface(cr, pictures[i], 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        double o = d.opacity / 255.0;
        if (d.blend == kOver) {
            cairo_paint_with_alpha(cr, o);
        } else {
            // src * (o * sa) + dst * (1 - o * sa), for sa of 0 or 1.
            cairo_rectangle(cr, 0, 0, d.width, d.height);
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            cairo_paint_with_alpha(cr, o);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_paint_with_alpha(cr, o * o);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame);
    return frame;
}

class OpaqueCopyTest : public SceneTest {};

// Each case drawn on a frame that held another picture the frame before: what
// that frame showed must never remain where the new one does not draw.
TEST_F(OpaqueCopyTest, FramesAreExactlyTheBlendOverBlack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Director::instance().setFrameSize(1024, 768);
        // The frame before: white everywhere.
        ColorLayer* white = ColorLayer::create(Color4B{255, 255, 255, 255});
        scene->addChild(white);
        frames(1);
        white->removeFromParent(true);

        std::vector<cairo_surface_t*> pictures;
        for (const Drawn& d : c.drawn) {
            cairo_surface_t* picture = scene_test::makeSurface(d.width, d.height, d.texel);
            pictures.push_back(picture);
            cairo_surface_reference(picture);
            Texture* texture = Texture::createFromSurface(picture);
            Sprite* sprite = Sprite::createWithTexture(texture);
            texture->release();
            sprite->setAnchorPoint({0, 0});
            sprite->setBlendFunc(d.blend);
            sprite->setOpacity(d.opacity);
            sprite->setFlippedX(d.flipX);
            if (d.clipped) {
                ScrollView* view = ScrollView::create({300, 200});
                view->setPosition(100, 100);
                sprite->setPosition(d.at.x - 100, d.at.y - 100);
                view->addChild(sprite);
                scene->addChild(view);
            } else {
                sprite->setPosition(d.at);
                scene->addChild(sprite);
            }
        }
        frames(1);

        cairo_surface_t* expected = expectedFrame(c.drawn, pictures);
        cairo_surface_t* frame = Director::instance().frameSurface();
        int wrong = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                Pixel got = scene_test::pixelAt(frame, x, y), want = scene_test::pixelAt(expected, x, y);
                if (got != want && ++wrong <= 3) ADD_FAILURE() << x << "," << y << ": " << got << " vs " << want;
            }
        EXPECT_EQ(wrong, 0);
        cairo_surface_destroy(expected);
        for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
    }
}

}  // namespace
