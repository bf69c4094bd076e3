// A canvas keeps the bounds of what was drawn into it; drawn at whole pixels
// with a blend that leaves the target alone under transparent texels, only
// that part of it is composited. Frames must come out as when the whole
// canvas is drawn, and the bounds must hold every pixel drawn.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

constexpr int kCanvasW = 40, kCanvasH = 30;
constexpr int kWide = 64, kHigh = 48;

// A soft dot of colour, turned and scaled, stamped near a corner of the canvas.
void stampInto(RenderTexture* canvas, Vec2 at, float turn) {
    Texture* dot = Texture::createFromSurface(scene_test::makeSurface(8, 8, [](int x, int y) {
        int a = std::clamp(255 - 50 * (std::abs(x - 4) + std::abs(y - 4)) / 2, 0, 255);
        return Pixel{a, a * 2 / 3, a / 3, a};
    }));
    Sprite* brush = Sprite::createWithTexture(dot);
    dot->release();
    brush->setPosition(at);
    brush->setRotation(turn);
    brush->setScale(1.3f);
    canvas->begin();
    brush->visit();
    canvas->end();
}

struct Case {
    const char* name;
    BlendFunc blend;
    double scale;
    Color3B tint;
    uint8_t opacity;
};

const Case kCases[] = {
    {"paint", kBlendPremultipliedOver, 1, kWhite, 255},
    {"paint, tinted, faded", kBlendPremultipliedOver, 1, {200, 90, 30}, 150},
    {"alpha over", kBlendAlphaOver, 1, kWhite, 255},
    {"additive", kBlendAdditive, 1, {62, 141, 167}, 200},
    {"erase", kBlendEraseOut, 1, kWhite, 255},
    // These must draw the canvas whole: transparent texels replace the target,
    // or the draw is filtered.
    {"replace (one, zero)", {BlendFactor::One, BlendFactor::Zero}, 1, kWhite, 255},
    {"mask (zero, source-alpha)", {BlendFactor::Zero, BlendFactor::SrcAlpha}, 1, kWhite, 255},
    {"paint, scaled", kBlendPremultipliedOver, 1.25, kWhite, 255},
};

class CanvasContentBoxTest : public SceneTest {
protected:
    // The picture drawn onto a fresh ground; the result stays in `target`.
    void drawOnto(cairo_surface_t* target, const Texture* texture, const Case& c) {
        scene_test::paintSurface(target, scene_test::groundPixel);
        Renderer& renderer = Renderer::instance();
        renderer.pushTarget(target, Affine{1, 0, 0, -1, 0, kHigh});
        renderer.setCurrentTransform(Affine{c.scale, 0, 0, c.scale, 9, 7});
        Rect whole{Vec2{}, texture->contentSize()};
        renderer.drawTexture(texture, whole, texture->contentSize(), false, c.opacity, c.tint, c.blend);
        renderer.popTarget();
    }
};

TEST_F(CanvasContentBoxTest, ACanvasDrawsAsItsWholePicture) {
    RenderTexture* canvas = RenderTexture::create(kCanvasW, kCanvasH);
    stampInto(canvas, {30.4f, 22.7f}, 30);
    stampInto(canvas, {26.2f, 19.1f}, 0);
    const PixelBox& box = canvas->sprite()->texture()->contentBox();
    ASSERT_FALSE(box.empty());
    ASSERT_LT((box.x1 - box.x0) * (box.y1 - box.y0), kCanvasW * kCanvasH / 2) << "the strokes' corner only";

    // The same pixels as a plain picture, which is always drawn whole.
    cairo_surface_t* pixels = canvas->surface();
    Texture* plain = Texture::createFromSurface(
        scene_test::makeSurface(kCanvasW, kCanvasH, [pixels](int x, int y) { return pixelAt(pixels, x, y); }));
    cairo_surface_t* fromCanvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWide, kHigh);
    cairo_surface_t* fromPlain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWide, kHigh);
    for (const Case& c : kCases) {
        drawOnto(fromCanvas, canvas->sprite()->texture(), c);
        drawOnto(fromPlain, plain, c);
        EXPECT_LE(scene_test::worstDifference(fromCanvas, fromPlain), 1) << c.name;
    }
    cairo_surface_destroy(fromCanvas);
    cairo_surface_destroy(fromPlain);
    plain->release();
}

// Every pixel with any alpha lies in the box.
void expectBoxHoldsEveryPixel(RenderTexture* canvas, const std::string& where) {
    const PixelBox& box = canvas->sprite()->texture()->contentBox();
    cairo_surface_t* pixels = canvas->surface();
    int outside = 0;
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x)
            if (pixelAt(pixels, x, y).a != 0 && (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1)) ++outside;
    EXPECT_EQ(outside, 0) << where;
}

TEST_F(CanvasContentBoxTest, TheBoxHoldsEverythingDrawnAndClearsEmptyIt) {
    RenderTexture* canvas = RenderTexture::create(kCanvasW, kCanvasH);
    EXPECT_TRUE(canvas->sprite()->texture()->contentBox().empty()) << "new";
    stampInto(canvas, {3.3f, 4.6f}, 45);
    expectBoxHoldsEveryPixel(canvas, "a turned stamp in a corner");
    stampInto(canvas, {38.9f, 1.2f}, 0);
    expectBoxHoldsEveryPixel(canvas, "a stamp over the edge, far from the first");
    canvas->begin();
    Renderer::instance().setCurrentTransform(Affine{1, 0, 0, 1, 0, 0});
    Renderer::instance().fillRect({12.5f, 20.25f, 6, 3}, {20, 200, 90, 255});
    canvas->end();
    expectBoxHoldsEveryPixel(canvas, "a filled rectangle");

    canvas->clear({0, 0, 0, 0});
    EXPECT_TRUE(canvas->sprite()->texture()->contentBox().empty()) << "cleared to nothing";
    canvas->clear({0.2f, 0.4f, 0.6f, 0.5f});
    expectBoxHoldsEveryPixel(canvas, "cleared to a colour");
}

}  // namespace
