/*
 * Checks an off-screen cairo canvas: drawing nodes into it, clearing it, showing it as a node and
 * saving it as a PNG. Drawing is bracketed by begin and end around a node's visit, and the result
 * is then read from the canvas surface. Nodes count y upwards while surface rows count from the
 * top, so a pixel at height y is found in row height - 1 - y. Expected colours are premultiplied,
 * as the surface stores them.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

constexpr Pixel kRed{255, 0, 0, 255};
// Premultiplied: full green at alpha 128 is stored as 128, not 255.
constexpr Pixel kHalfGreen{0, 128, 0, 128};

// The reference that makeTexture hands over is given up here, which leaves the texture's lifetime
// to the sprite.
Sprite* solidSprite(int w, int h, Pixel fill) {
    Texture* texture = scene_test::makeTexture(w, h, fill);
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    return sprite;
}

class RenderTextureTest : public SceneTest {};

TEST_F(RenderTextureTest, StartsTransparentAndMapsItsOwnPointsUpright) {
    RenderTexture* canvas = RenderTexture::create(40, 30);
    EXPECT_EQ(canvas->pixelsWide(), 40);
    EXPECT_EQ(canvas->pixelsHigh(), 30);
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 0);

    // A 4 x 4 square whose lower-left corner is the point (0, 26): the top-left pixels.
    Sprite* square = solidSprite(4, 4, kRed);
    square->setAnchorPoint({0, 0});
    square->setPosition(0, 26);
    canvas->begin();
    square->visit();
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->surface(), 0, 0), kRed);
    EXPECT_EQ(pixelAt(canvas->surface(), 3, 3), kRed);
    // The first pixel diagonally outside the square. Together with the count of 16 it pins the
    // square to columns and rows 0..3.
    EXPECT_EQ(pixelAt(canvas->surface(), 4, 4).a, 0);
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 16);

    // A second begin keeps what is there.
    square->setPosition(36, 0);
    canvas->begin();
    square->visit();
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->surface(), 0, 0), kRed);
    // The square now covers columns 36..39 and rows 26..29, clear of the first one, so the total
    // is 16 + 16 = 32. A begin that cleared the canvas would leave 16.
    EXPECT_EQ(pixelAt(canvas->surface(), 39, 29), kRed);
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 32);
}

TEST_F(RenderTextureTest, NodesDrawnIntoItUseTheirOwnTransformOnly) {
    // The parent's offset and scale do not reach the texture.
    Layer* screen = Layer::create();
    // With this transform applied, the square would land far outside the 10 x 10 canvas and cover
    // nothing.
    screen->setPosition(300, 200);
    screen->setScale(3);
    scene->addChild(screen);
    Sprite* square = solidSprite(2, 2, kRed);
    square->setPosition(5, 5);  // by its centre: pixels 4..5
    screen->addChild(square);
    RenderTexture* canvas = RenderTexture::create(10, 10);
    canvas->begin();
    square->visit();
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->surface(), 4, 4), kRed);
    EXPECT_EQ(pixelAt(canvas->surface(), 5, 5), kRed);
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 4);
}

TEST_F(RenderTextureTest, ClearFillsWithAColour) {
    RenderTexture* canvas = RenderTexture::create(3, 3);
    canvas->clear({0, 0, 0, 1});
    EXPECT_EQ(pixelAt(canvas->surface(), 1, 1), (Pixel{0, 0, 0, 255}));
    // The argument is a straight colour, but the stored one is premultiplied: 1 * 0.5 * 255 is
    // 127.5, so the tolerance of 1 accepts either rounding.
    canvas->clear({1, 0, 0, 0.5f});
    scene_test::expectNear(pixelAt(canvas->surface(), 2, 2), {128, 0, 0, 128}, 1, "half red");
    // A transparent clear has to replace the pixels. Blending it over them would leave the half
    // red in place.
    canvas->clear({0, 0, 0, 0});
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 0);
}

TEST_F(RenderTextureTest, ShownAsANodeCentredOnItsPosition) {
    RenderTexture* canvas = RenderTexture::create(4, 2);
    canvas->clear({1, 0, 0, 1});
    canvas->setPosition(10, 10);  // spans x 8..11, y 9..10
    EXPECT_EQ(canvas->boundingBox(), Rect(8, 9, 4, 2));
    RenderTexture* window = RenderTexture::create(20, 20);
    window->begin();
    canvas->visit();
    window->end();
    EXPECT_EQ(scene_test::coveredPixels(window->surface()), 8);
    // The two checks are opposite corners of the 4 x 2 picture: y 10 is row 9 and y 9 is row 10 in
    // a window 20 high.
    EXPECT_EQ(pixelAt(window->surface(), 8, 20 - 11), kRed);
    EXPECT_EQ(pixelAt(window->surface(), 11, 20 - 10), kRed);
}

TEST_F(RenderTextureTest, DrawsFromATimerBetweenFrames) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    // The canvas belongs to no scene, so this reference keeps it alive while frames run and the
    // callback uses its raw pointer. The release at the end balances it.
    canvas->retain();
    Sprite* square = solidSprite(8, 8, kRed);
    square->setPosition(4, 4);
    scene->addChild(square);
    // The callback runs inside a director step, so begin and end are used here while the frame
    // loop is under way.
    square->runAction(CallFunc::create([canvas, square] {
        canvas->begin();
        square->visit();
        canvas->end();
    }));
    frames(2);
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 64);
    canvas->release();
}

TEST_F(RenderTextureTest, SavesAPngWithAlphaThatLoadsBackTheSame) {
    RenderTexture* canvas = RenderTexture::create(6, 4);
    Sprite* half = solidSprite(3, 4, kHalfGreen);
    half->setAnchorPoint({0, 0});
    Sprite* red = solidSprite(2, 2, kRed);
    red->setAnchorPoint({0, 0});
    // Covers columns 3..4 and, with a height of 4, rows 0..1. Column 5 stays transparent, so the
    // file holds opaque, half-covered and empty pixels.
    red->setPosition(3, 2);
    canvas->begin();
    half->visit();
    red->visit();
    canvas->end();

    std::string path = assetFile("round trip.png");
    ASSERT_TRUE(canvas->saveToFile(path));
    cairo_surface_t* loaded = loadImageSurface(path);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(loaded), 6);
    ASSERT_EQ(cairo_image_surface_get_height(loaded), 4);
    // PNG keeps colour unmultiplied, so dividing by alpha on saving and multiplying on loading may
    // shift a half-covered channel by one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            scene_test::expectNear(pixelAt(loaded, x, y), pixelAt(canvas->surface(), x, y), 1, "pixel");
    EXPECT_EQ(pixelAt(loaded, 4, 0), kRed);
    EXPECT_EQ(pixelAt(loaded, 5, 3).a, 0);
    cairo_surface_destroy(loaded);

    // The game reloads its saves by full path.
    Sprite* reloaded = Sprite::create(path);
    EXPECT_EQ(reloaded->contentSize(), Size(6, 4));
}

TEST_F(RenderTextureTest, ASaveReplacesALinkAtItsPathInsteadOfWritingThroughIt) {
    const std::string outside = assetFile("outside.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // save runs.
    std::ofstream(outside) << "not the game's";
    const std::string path = assetFile("Photo_click_10011.png.tmp");
    // Opening this path for writing would follow the link and change outside.txt, so the save has
    // to put a new file in the link's place.
    ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_TRUE(canvas->saveToFile(path));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    // is_symlink looks at the path itself, not at what it points to.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    cairo_surface_t* loaded = loadImageSurface(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(loaded), 4);
    cairo_surface_destroy(loaded);
}

TEST_F(RenderTextureTest, SaveToAnUnwritablePlaceFailsWithOneLogLine) {
    RenderTexture* canvas = RenderTexture::create(2, 2);
    // Must exist before the save, since it collects just the lines logged during its life.
    scene_test::LogLines log;
    EXPECT_FALSE(canvas->saveToFile("/nonexistent directory/x.png"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
