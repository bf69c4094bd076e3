// Pictures drawn untouched at whole pixels (brush stamps) are blended straight
// into the canvas: the pixels must be cairo's own, to the byte, for every
// stamp copy of the pencil and every blend that path takes, and every other
// draw must still come out as the general path draws it.
#include <gtest/gtest.h>

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/scaled_copy.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::glBlend;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

constexpr int kCanvasW = 40, kCanvasH = 36;

// Ink of every strength already on the canvas, some of it opaque, some clear.
Pixel canvasPixel(int x, int y) {
    int a = (x * 29 + y * 13) % 300;
    a = a > 255 ? (x % 2 ? 255 : 0) : a;
    return {a * ((x * 37 + 11) % 256) / 255, a * ((y * 53) % 256) / 255, a * ((x * y * 7 + 90) % 256) / 255, a};
}

// Colours with every alpha, transparent and opaque runs among them.
Pixel colouredTexel(int x, int y) {
    int a = y < 2 ? 255 * (y % 2) : (x * 23 + y * 41) % 256;
    return {a * ((x * 40) % 256) / 255, a * ((y * 70 + 30) % 256) / 255, a * ((x * y * 13) % 256) / 255, a};
}

RenderTexture* makeCanvas() {
    RenderTexture* canvas = RenderTexture::create(kCanvasW, kCanvasH);
    cairo_surface_t* under = scene_test::makeSurface(kCanvasW, kCanvasH, canvasPixel);
    cairo_t* cr = cairo_create(canvas->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, under, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(under);
    return canvas;
}

// The pencil's dot shrunk, tinted and shifted as the stroke's stamp copies are.
Texture* pencilCopy(Color3B colour, float scale, int column, int row) {
    Texture* dot = Texture::createFromSurface(loadImageSurface(CHALK_ASSETS_DIR "/White_Dot.png"));
    EXPECT_NE(dot, nullptr);
    if (!dot) return nullptr;
    const int side = 2 * (static_cast<int>(std::ceil(64 * scale / 2)) + 1);
    Texture* copy =
        makeScaledCopy(dot, {0, 0, 64, 64}, {scale, scale}, colour, {column / 4.0f, row / 4.0f}, side, side);
    dot->release();
    return copy;
}

// Draws `texture` (or its rectangle `rect`) untouched, its top-left texel at
// canvas pixel (x, y).
void stamp(RenderTexture* canvas, Texture* texture, const Rect& rect, int x, int y, BlendFunc blend) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setTextureRect(rect);
    sprite->setAnchorPoint({0, 0});
    sprite->setBlendFunc(blend);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(kCanvasH - y) - rect.size.height);
    canvas->begin();
    sprite->visit();
    canvas->end();
}

struct OperatorCase {
    const char* name;
    BlendFunc blend;
    cairo_operator_t op;  // cairo's own for it
};

const OperatorCase kOperators[] = {
    {"paint", kBlendPremultipliedOver, CAIRO_OPERATOR_OVER},
    {"erase", kBlendEraseOut, CAIRO_OPERATOR_DEST_OUT},
    {"one, one", {BlendFactor::One, BlendFactor::One}, CAIRO_OPERATOR_ADD},
    {"zero, one", {BlendFactor::Zero, BlendFactor::One}, CAIRO_OPERATOR_DEST},
};

struct Placement {
    const char* name;
    int x, y;
};

// Inside, across each edge and corner of the canvas, and beyond it.
const Placement kPlacements[] = {
    {"inside", 7, 5}, {"over the top left", -5, -7}, {"over the bottom right", 31, 27},
    {"over the top right", 30, -3}, {"beyond the left", -60, 4},
};

// The canvas as cairo's operator leaves it with the same draw.
void expectCairosPixels(RenderTexture* canvas, Texture* texture, const Rect& rect, int x, int y,
                        cairo_operator_t op, const std::string& where) {
    RenderTexture* expected = makeCanvas();
    cairo_t* cr = cairo_create(expected->surface());
    cairo_rectangle(cr, x, y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, texture->surface(), x - rect.origin.x, y - rect.origin.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    int wrong = 0;
    for (int py = 0; py < kCanvasH; ++py)
        for (int px = 0; px < kCanvasW; ++px) {
            Pixel got = pixelAt(canvas->surface(), px, py), want = pixelAt(expected->surface(), px, py);
            if (got != want && ++wrong <= 3)
                ADD_FAILURE() << where << " at " << px << "," << py << ": " << got << " vs " << want;
        }
    EXPECT_EQ(wrong, 0) << where;
}

class WholePixelDrawTest : public SceneTest {};

TEST_F(WholePixelDrawTest, PencilStampsAtEveryQuarterPixelAreCairosOwnPixels) {
    const Color3B kColours[] = {{62, 141, 167}, {255, 255, 204}, {51, 0, 25}, kWhite};
    for (const OperatorCase& blend : kOperators)
        for (const Color3B colour : kColours)
            for (int phase = 0; phase < 16; ++phase) {
                Texture* copy = pencilCopy(colour, 0.3f, phase % 4, phase / 4);
                ASSERT_NE(copy, nullptr);
                const Rect whole{Vec2{}, copy->contentSize()};
                for (const Placement& at : kPlacements) {
                    const std::string where = std::string(blend.name) + ", colour " + std::to_string(colour.r) +
                                              ", phase " + std::to_string(phase) + ", " + at.name;
                    RenderTexture* canvas = makeCanvas();
                    stamp(canvas, copy, whole, at.x, at.y, blend.blend);
                    expectCairosPixels(canvas, copy, whole, at.x, at.y, blend.op, where);
                }
                copy->release();
            }
}

TEST_F(WholePixelDrawTest, ColouredPicturesAndPartsOfThemAreCairosOwnPixels) {
    Texture* picture = Texture::createFromSurface(scene_test::makeSurface(23, 19, colouredTexel));
    Texture* large = pencilCopy({237, 88, 0}, 1.5f, 3, 1);
    ASSERT_NE(large, nullptr);
    struct Source {
        const char* name;
        Texture* texture;
        Rect rect;
    };
    const Source kSources[] = {
        {"whole picture", picture, {0, 0, 23, 19}},
        {"part of the picture", picture, {3, 5, 13, 9}},
        {"one texel", picture, {7, 7, 1, 1}},
        {"the largest pencil", large, {Vec2{}, large->contentSize()}},
    };
    for (const OperatorCase& blend : kOperators)
        for (const Source& source : kSources)
            for (const Placement& at : kPlacements) {
                const std::string where = std::string(blend.name) + ", " + source.name + ", " + at.name;
                RenderTexture* canvas = makeCanvas();
                stamp(canvas, source.texture, source.rect, at.x, at.y, blend.blend);
                expectCairosPixels(canvas, source.texture, source.rect, at.x, at.y, blend.op, where);
            }
    picture->release();
    large->release();
}

// Draws the blending path cannot take as they are: faded, tinted, mirrored,
// clipped, weighted by the texels' alpha, replacing, or reaching past the
// picture. Each must follow the GL rule as the general path draws it, and
// differ from what an untouched paint would have left.
TEST_F(WholePixelDrawTest, OtherDrawsKeepTheirOpacityTintMirrorClipAndBlend) {
    struct GuardCase {
        const char* name;
        BlendFunc blend;
        Color3B tint;
        uint8_t opacity;
        bool flipX;
        bool clipped;  // to pixels 10..21 by 9..18, its edges at half pixels
        bool pastPicture;  // the texture rect reaches three texels past the picture's right edge
    };
    const GuardCase kCases[] = {
        {"faded", kBlendPremultipliedOver, kWhite, 140, false, false, false},
        {"tinted", kBlendPremultipliedOver, {200, 90, 30}, 255, false, false, false},
        {"mirrored", kBlendPremultipliedOver, kWhite, 255, true, false, false},
        {"clipped", kBlendPremultipliedOver, kWhite, 255, false, true, false},
        {"faded eraser", kBlendEraseOut, kWhite, 90, false, false, false},
        {"alpha-weighted", kBlendAlphaOver, kWhite, 255, false, false, false},
        {"additive", kBlendAdditive, kWhite, 255, false, false, false},
        {"replacing", {BlendFactor::One, BlendFactor::Zero}, kWhite, 255, false, false, false},
        {"replacing past the picture", {BlendFactor::One, BlendFactor::Zero}, kWhite, 255, false, false, true},
    };
    Texture* picture = Texture::createFromSurface(scene_test::makeSurface(23, 19, colouredTexel));
    constexpr int kX = 6, kY = 4;
    for (const GuardCase& c : kCases) {
        const int width = c.pastPicture ? 26 : 23;
        RenderTexture* canvas = makeCanvas();
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setTextureRect({0, 0, static_cast<float>(width), 19});
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(kX, kCanvasH - kY - 19);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setFlippedX(c.flipX);
        sprite->setBlendFunc(c.blend);
        canvas->begin();
        if (c.clipped) Renderer::instance().pushClipRect({10.5f, static_cast<float>(kCanvasH) - 18.5f, 11, 9});
        sprite->visit();
        if (c.clipped) Renderer::instance().popClip();
        canvas->end();

        int worst = 0, fromUntouched = 0;
        for (int y = 0; y < kCanvasH; ++y)
            for (int x = 0; x < kCanvasW; ++x) {
                // The clip's edge pixels are partly covered: neither in nor out.
                if (c.clipped && (x == 10 || x == 21 || y == 9 || y == 18)) continue;
                const bool inClip = !c.clipped || (x > 10 && x < 21 && y > 9 && y < 18);
                const bool inQuad = x >= kX && x < kX + width && y >= kY && y < kY + 19;
                const int u = c.flipX ? width - 1 - (x - kX) : x - kX;
                const Pixel texel = u < 23 ? colouredTexel(u, y - kY) : Pixel{};
                const Pixel under = canvasPixel(x, y);
                const Pixel want = inQuad && inClip ? glBlend(texel, under, c.tint, c.opacity, c.blend) : under;
                const Pixel got = pixelAt(canvas->surface(), x, y);
                worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                  std::abs(got.a - want.a)});
                const Pixel plain = colouredTexel(std::min(x - kX, 22), y - kY);
                const Pixel untouched = inQuad ? glBlend(plain, under, kWhite, 255, kBlendPremultipliedOver) : under;
                fromUntouched = std::max({fromUntouched, std::abs(untouched.r - want.r), std::abs(untouched.a - want.a),
                                          std::abs(untouched.g - want.g), std::abs(untouched.b - want.b)});
            }
        EXPECT_LE(worst, 2) << c.name;
        EXPECT_GT(fromUntouched, 8) << c.name << ": the case would not show a draw that went the wrong way";
    }
    picture->release();
}

}  // namespace
