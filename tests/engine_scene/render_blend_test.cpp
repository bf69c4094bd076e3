/*
 * Draws sprites into small canvases and compares the pixels with values worked out separately, for
 * the blend tests through glBlend() from the same texel, ground, tint and opacity. Pictures and
 * grounds are functions of x and y, so one function both paints the pixels and predicts them. Two
 * tests cross every blend with every look, upright and turned; the rest look at filtering, tint,
 * mirroring, snapping and brush strokes. Drawing takes place between a canvas's begin() and end(),
 * and results are read after end().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <string>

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

// Canvases in the crossed tests are 4 pixels larger, which leaves a margin of 2 around the
// picture. An even side also puts its middle on a whole pixel position.
constexpr int kSide = 16;

// A source with every kind of texel: colours, partial and zero alpha (premultiplied).
Pixel sourceTexel(int x, int y) {
    // Multiplying each colour by the alpha keeps it no greater than the alpha, as premultiplied
    // texels need. Texel (3, 2) has alpha 57 and comes out as {26, 31, 17, 57}.
    int a = (x * 17 + y * 3) % 256;
    if (y == 0) a = 255;
    if (y == 1) a = 0;
    return {a * ((x * 40) % 256) / 255, a * ((y * 70) % 256) / 255, a * ((x * y * 13) % 256) / 255, a};
}

// A white brush-like source: white with alpha only.
Pixel whiteTexel(int x, int y) {
    // Alpha drops by 20 for each step across or down from (8, 8): 255 there, 155 five steps away,
    // and held at 0 from thirteen steps on.
    int a = std::clamp(255 - 20 * (std::abs(x - 8) + std::abs(y - 8)), 0, 255);
    return {a, a, a, a};
}

// Used both to paint the ground and to know what a pixel held before the draw, so x and y count
// from the top left as in the surface.
Pixel destinationPixel(int x, int y) {
    int a = (x * 5 + y * 11 + 40) % 256;
    return {a * ((y * 33) % 256) / 255, a * 200 / 255, a * ((x * 21) % 256) / 255, a};
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
};

// The first factor scales the source, the second what the canvas holds. So (one, zero) overwrites
// even where the picture is transparent, while (zero, source-alpha) keeps the ground only as far
// as the picture is opaque.
const BlendCase kBlends[] = {
    {"paint (one, one-minus-source-alpha)", kBlendPremultipliedOver},
    {"erase (zero, one-minus-source-alpha)", kBlendEraseOut},
    {"alpha over (source-alpha, one-minus-source-alpha)", kBlendAlphaOver},
    {"additive (source-alpha, one)", kBlendAdditive},
    {"one, one", {BlendFactor::One, BlendFactor::One}},
    {"replace (one, zero)", {BlendFactor::One, BlendFactor::Zero}},
    {"mask (zero, source-alpha)", {BlendFactor::Zero, BlendFactor::SrcAlpha}},
};

// The texel function builds the texture and is called again for the expected value; tint and
// opacity go to the sprite and to glBlend() alike.
struct LookCase {
    const char* name;
    Pixel (*texel)(int, int);
    Color3B tint;
    uint8_t opacity;
};

const LookCase kLooks[] = {
    {"coloured texels", sourceTexel, kWhite, 255},
    {"coloured texels, tinted, faded", sourceTexel, {200, 90, 30}, 170},
    {"white brush, tinted", whiteTexel, {62, 141, 167}, 255},
    {"white brush, tinted, faded", whiteTexel, {255, 0, 0}, 100},
};

class RenderBlendTest : public SceneTest {};

// Untransformed at whole pixels, each texel meets exactly one canvas pixel,
// so every pixel can be held to the GL formula.
TEST_F(RenderBlendTest, EveryBlendPairFollowsTheGlFormula) {
    for (const BlendCase& blend : kBlends) {
        for (const LookCase& look : kLooks) {
            std::string where = std::string(blend.name) + ", " + look.name;
            RenderTexture* canvas = RenderTexture::create(kSide + 4, kSide + 4);
            cairo_surface_t* pixels = canvas->surface();
            cairo_t* cr = cairo_create(pixels);
            cairo_surface_t* under = scene_test::makeSurface(kSide + 4, kSide + 4, destinationPixel);
            // Painted with cairo directly, without the engine's blending. The default operator
            // over a still empty canvas leaves the values as they are, so destinationPixel() stays
            // true for them.
            cairo_set_source_surface(cr, under, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(under);

            Texture* texture = Texture::createFromSurface(scene_test::makeSurface(kSide, kSide, look.texel));
            Sprite* sprite = Sprite::createWithTexture(texture);
            // The sprite holds its own reference, so the test gives up the one it got from
            // creating the texture.
            texture->release();
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(2, 2);
            sprite->setColor(look.tint);
            sprite->setOpacity(look.opacity);
            sprite->setBlendFunc(blend.blend);
            canvas->begin();
            sprite->visit();
            canvas->end();

            int worst = 0;
            for (int y = 0; y < kSide + 4; ++y)
                for (int x = 0; x < kSide + 4; ++x) {
                    // The margin is the same on all four sides, so these bounds hold although
                    // positions count from the bottom and pixels from the top. Outside them the
                    // ground must survive, even under blends that erase or replace.
                    bool inside = x >= 2 && x < kSide + 2 && y >= 2 && y < kSide + 2;
                    Pixel dst = destinationPixel(x, y);
                    // Point (2, 2) is the lower-left corner: texture row 0 is the top row of the quad.
                    Pixel expected =
                        inside ? glBlend(look.texel(x - 2, y - 2), dst, look.tint, look.opacity, blend.blend) : dst;
                    Pixel got = pixelAt(canvas->surface(), x, y);
                    worst = std::max({worst, std::abs(got.r - expected.r), std::abs(got.g - expected.g),
                                      std::abs(got.b - expected.b), std::abs(got.a - expected.a)});
                    // Lists the single pixels that are off in alpha or red; the check on worst
                    // below covers all four channels.
                    if (std::abs(got.a - expected.a) > 2 || std::abs(got.r - expected.r) > 2)
                        ADD_FAILURE() << where << " at " << x << "," << y << ": " << got << " vs " << expected;
                }
            EXPECT_LE(worst, 2) << where;
        }
    }
}

// Turned a quarter, texel centres still meet pixel centres, but the draw goes
// through the filtering path: it must keep to the same formula.
TEST_F(RenderBlendTest, TurnedDrawsFollowTheGlFormulaToo) {
    for (const BlendCase& blend : kBlends) {
        for (const LookCase& look : kLooks) {
            std::string where = std::string(blend.name) + ", " + look.name + ", turned";
            RenderTexture* canvas = RenderTexture::create(kSide + 4, kSide + 4);
            cairo_t* cr = cairo_create(canvas->surface());
            cairo_surface_t* under = scene_test::makeSurface(kSide + 4, kSide + 4, destinationPixel);
            cairo_set_source_surface(cr, under, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(under);

            Texture* texture = Texture::createFromSurface(scene_test::makeSurface(kSide, kSide, look.texel));
            Sprite* sprite = Sprite::createWithTexture(texture);
            texture->release();
            // With no anchor set the sprite turns about its middle, here at (10, 10). A quarter
            // turn about a whole position maps the 16 x 16 square onto itself, so the bounds below
            // stay the same.
            sprite->setPosition(2 + kSide / 2, 2 + kSide / 2);
            sprite->setRotation(90);
            sprite->setColor(look.tint);
            sprite->setOpacity(look.opacity);
            sprite->setBlendFunc(blend.blend);
            canvas->begin();
            sprite->visit();
            canvas->end();

            int worst = 0;
            for (int y = 0; y < kSide + 4; ++y)
                for (int x = 0; x < kSide + 4; ++x) {
                    // Canvas pixel (2, 2) should show texel (0, 15): the lower-left corner of the
                    // picture moves to the upper left in a clockwise quarter turn.
                    bool inside = x >= 2 && x < kSide + 2 && y >= 2 && y < kSide + 2;
                    Pixel dst = destinationPixel(x, y);
                    // Clockwise a quarter: texel (u, v) lands at (side - 1 - v, u) of the quad.
                    Pixel expected = inside ? glBlend(look.texel(y - 2, kSide - 1 - (x - 2)), dst, look.tint,
                                                      look.opacity, blend.blend)
                                            : dst;
                    Pixel got = pixelAt(canvas->surface(), x, y);
                    worst = std::max({worst, std::abs(got.r - expected.r), std::abs(got.g - expected.g),
                                      std::abs(got.b - expected.b), std::abs(got.a - expected.a)});
                }
            EXPECT_LE(worst, 2) << where;
        }
    }
}

// Scaled and turned at odd angles, the inside of a one-colour picture is that colour, blended.
TEST_F(RenderBlendTest, FilteredInsideOfAPlainPictureKeepsItsColour) {
    const Pixel kTexel{150, 90, 30, 200};
    const Pixel kUnder{10, 60, 110, 160};
    for (const BlendCase& blend : kBlends) {
        for (float turn : {0.0f, 33.0f}) {
            std::string where = std::string(blend.name) + (turn != 0 ? ", turned" : ", upright");
            RenderTexture* canvas = RenderTexture::create(60, 60);
            cairo_t* cr = cairo_create(canvas->surface());
            // Cairo takes straight colours here, while kUnder is premultiplied, so each channel is
            // divided by its alpha of 160: 60 becomes 0.375.
            cairo_set_source_rgba(cr, kUnder.r / 160.0, kUnder.g / 160.0, kUnder.b / 160.0, kUnder.a / 255.0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            // Read back rather than taken from kUnder, so that rounding in the fill does not count
            // against the blend.
            Pixel under = pixelAt(canvas->surface(), 30, 30);

            Texture* texture = scene_test::makeTexture(20, 20, kTexel);
            Sprite* sprite = Sprite::createWithTexture(texture);
            texture->release();
            // The fractional place and uneven scale force filtering even when upright. The picture
            // is about 27 x 32 pixels, so (30, 30) lies well inside at either angle and (2, 2)
            // well outside.
            sprite->setPosition(30.3f, 29.6f);
            sprite->setScale(1.37f, 1.61f);
            sprite->setRotation(turn);
            sprite->setColor({200, 255, 120});
            sprite->setOpacity(220);
            sprite->setBlendFunc(blend.blend);
            canvas->begin();
            sprite->visit();
            canvas->end();
            scene_test::expectNear(pixelAt(canvas->surface(), 30, 30),
                                   glBlend(kTexel, under, {200, 255, 120}, 220, blend.blend), 3, where);
            // No tolerance here: a pixel the picture does not reach must not change at all.
            scene_test::expectNear(pixelAt(canvas->surface(), 2, 2), under, 0, where + ", outside");
        }
    }
}

TEST_F(RenderBlendTest, TintMultipliesTheTexels) {
    Texture* texture = scene_test::makeTexture(4, 4, {200, 100, 50, 255});
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    // Each channel is multiplied by tint / 255: 200 * 128 / 255 is about 100, 100 stays 100, and
    // 50 becomes 0.
    sprite->setColor({128, 255, 0});
    sprite->setPosition(2, 2);
    RenderTexture* canvas = RenderTexture::create(4, 4);
    canvas->begin();
    sprite->visit();
    canvas->end();
    scene_test::expectNear(pixelAt(canvas->surface(), 1, 1), {100, 100, 0, 255}, 1, "tinted texel");
}

TEST_F(RenderBlendTest, FlippedSpriteMirrorsLeftToRight) {
    Texture* texture = Texture::createFromSurface(scene_test::makeSurface(
        2, 1, [](int x, int) { return x == 0 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255}; }));
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    sprite->setAnchorPoint({0, 0});
    // The anchor is the left edge, yet the picture must stay on pixels 0 and 1: the flip swaps
    // texels within the sprite's own box and does not swing it around the anchor.
    sprite->setFlippedX(true);
    RenderTexture* canvas = RenderTexture::create(2, 1);
    canvas->begin();
    sprite->visit();
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->surface(), 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(canvas->surface(), 1, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(RenderBlendTest, WholePixelDrawsCopyTexelsAndScaledOnesAreFilteredBilinearly) {
    // Black | white, two texels wide.
    Texture* texture = Texture::createFromSurface(scene_test::makeSurface(
        2, 1, [](int x, int) { return x == 0 ? Pixel{0, 0, 0, 255} : Pixel{255, 255, 255, 255}; }));
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    sprite->setAnchorPoint({0, 0});

    RenderTexture* exact = RenderTexture::create(4, 1);
    sprite->setPosition(1, 0);
    exact->begin();
    sprite->visit();
    exact->end();
    EXPECT_EQ(pixelAt(exact->surface(), 1, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(exact->surface(), 2, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(exact->surface(), 3, 0).a, 0);

    // Unscaled and upright, a draw between pixels is snapped, not blurred.
    RenderTexture* between = RenderTexture::create(4, 1);
    // Should land on the same pixels as (1, 0); blending between neighbours would leave greys and
    // a partly covered edge.
    sprite->setPosition(1.4f, 0.3f);
    between->begin();
    sprite->visit();
    between->end();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(between->surface(), x, 0), pixelAt(exact->surface(), x, 0)) << x;

    RenderTexture* scaled = RenderTexture::create(8, 1);
    sprite->setPosition(0, 0);
    // Four pixels for each texel put the black centre at 2 and the white one at 6.
    sprite->setScale(4, 1);
    scaled->begin();
    sprite->visit();
    scaled->end();
    // Between the two texel centres the grey ramps up.
    int previous = -1, greys = 0;
    // Pixels 0 and 7 are left out, since filtering at the picture's edges may mix in what lies
    // outside.
    for (int x = 1; x < 7; ++x) {
        int value = pixelAt(scaled->surface(), x, 0).g;
        EXPECT_GE(value, previous) << x;
        greys += value > 10 && value < 245;
        previous = value;
    }
    // Bilinear filtering gives about four greys between the centres; copying the nearest texel
    // would give none.
    EXPECT_GE(greys, 2);
}

TEST_F(RenderBlendTest, StampedBrushAtFractionalPlacesPaintsRoundDotsOfTheTint) {
    // A 64 px white round brush at 0.3 (about 19 px across), as the strokes use it.
    Texture* dot = Texture::createFromSurface(scene_test::makeSurface(64, 64, [](int x, int y) {
        // Distance from the texel's own centre to the middle of the picture. Alpha is full up to
        // 30, then falls in a line to 0 at 32, so 31 gives 127.
        double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
        int a = d < 30 ? 255 : d < 32 ? static_cast<int>(255 * (32 - d) / 2) : 0;
        return Pixel{a, a, a, a};
    }));
    Sprite* brush = Sprite::createWithTexture(dot);
    dot->release();
    brush->setScale(0.3f);
    brush->setColor({62, 141, 167});
    RenderTexture* canvas = RenderTexture::create(100, 40);
    canvas->begin();
    // Stamps one pixel apart, from x = 20.37 to 80.37, overlap heavily, so their soft rims build
    // up to solid colour inside the stroke.
    for (int n = 0; n <= 60; ++n) {
        brush->setPosition(20.37f + n, 20.61f);
        brush->visit();
    }
    canvas->end();
    // Row 19 is next to the stroke's axis. With a radius of 9.6 the stroke ends near x = 90 and
    // stays well below row 2, which the next two checks use.
    scene_test::expectNear(pixelAt(canvas->surface(), 50, 19), {62, 141, 167, 255}, 1, "inside the stroke");
    EXPECT_EQ(pixelAt(canvas->surface(), 50, 2).a, 0) << "above the stroke";
    EXPECT_EQ(pixelAt(canvas->surface(), 95, 19).a, 0) << "past its end";
    int covered = scene_test::coveredPixels(canvas->surface());
    // A band 60 long and 19 wide plus two half discs of radius 9.6, about 1429 pixels; the margin
    // takes in partly covered pixels along the rim.
    EXPECT_NEAR(covered, 60 * 19 + 3.14 * 9.6 * 9.6, 250);
}

}  // namespace
