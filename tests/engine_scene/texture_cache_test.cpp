/*
 * Checks the texture cache, the picture decoder and what a sprite does with a good, missing or
 * unreadable picture. The fixture tests put real files in the asset directory, load them by name
 * through the cache or a sprite, then compare pixels, sizes, reference counts and log lines. The
 * cache is one shared instance, so a loaded picture stays in it until it is emptied. A log
 * collector sees only what is written while it lives, so it is made before the sprite whose
 * messages are counted.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"
#include "support/fifo_releaser.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

class TextureCacheTest : public SceneTest {
protected:
    void writePicture(const std::string& name, int w, int h, Pixel fill) {
        cairo_surface_t* surface = scene_test::makeSurface(w, h, [fill](int, int) { return fill; });
        scene_test::writePng(surface, assetFile(name));
        // makeSurface leaves the surface to its caller, so it is destroyed once the PNG is
        // written.
        cairo_surface_destroy(surface);
    }
};

TEST_F(TextureCacheTest, KeysByPathAndEmptyingDropsOnlyItsOwnReferences) {
    writePicture("Image_save_photo.png", 4, 4, {255, 0, 0, 255});
    Texture* first = TextureCache::instance().load("Image_save_photo.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::instance().load(assetFile("Image_save_photo.png")), first) << "name and path agree";

    Sprite* holder = Sprite::create("Image_save_photo.png");
    EXPECT_EQ(holder->texture(), first);
    // One reference is the cache's and one the sprite's. The two loads added none for the caller,
    // so this test releases nothing.
    EXPECT_EQ(first->referenceCount(), 2u);

    TextureCache::instance().removeAll();
    EXPECT_EQ(first->referenceCount(), 1u) << "the sprite keeps its picture";
    EXPECT_EQ(pixelAt(holder->texture()->surface(), 0, 0), (Pixel{255, 0, 0, 255}));

    // The file changes; the next load reads it again.
    writePicture("Image_save_photo.png", 8, 2, {0, 0, 255, 255});
    Texture* second = TextureCache::instance().load("Image_save_photo.png");
    ASSERT_NE(second, nullptr);
    // The sprite still holds the first texture, so its address cannot have been reused and unequal
    // pointers do mean a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->pixelsWide(), 8);
    EXPECT_EQ(pixelAt(second->surface(), 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(holder->texture()->surface(), 0, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(TextureCacheTest, MissingFileGivesAnEmptySpriteAndOneLogLine) {
    scene_test::LogLines log;
    Sprite* sprite = Sprite::create("no such picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("no such picture.png"), 1);

    // It draws nothing and can be placed like any node.
    sprite->setPosition(5, 5);
    RenderTexture* canvas = RenderTexture::create(10, 10);
    canvas->begin();
    sprite->visit();
    canvas->end();
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 0);
}

TEST_F(TextureCacheTest, UnreadableFileIsTreatedAsMissing) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the sprite reads them.
    std::ofstream(assetFile("broken.png")) << "not a picture";
    scene_test::LogLines log;
    Sprite* sprite = Sprite::create("broken.png");
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// A picture's name taken by a FIFO, a device or a file too large to be a
// picture: an empty sprite at once, and one line with the reason.
TEST_F(TextureCacheTest, WhatIsNoPictureFileIsRefusedAtOnceWithItsReason) {
    // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so
    // both must be refused before any read.
    ASSERT_EQ(mkfifo(assetFile("fifo.png").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", assetFile("zero.png"));
    { std::ofstream(assetFile("huge.png")); }
    // The wide type matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    std::filesystem::resize_file(assetFile("huge.png"), std::uintmax_t{2} << 30);
    chalk_test::FifoReleaser releaser(assetFile("fifo.png"), std::chrono::seconds(3));
    struct Case {
        const char* name;
        std::string reason;
    } cases[] = {{"fifo.png", "not a regular file"},
                 {"zero.png", "not a regular file"},
                 {"huge.png", "2147483648 bytes, more than " + std::to_string(kMaxImageFileBytes)},
                 {"missing.png", "No such file or directory"}};
    for (const Case& c : cases) {
        // A new collector for each case keeps earlier refusals out of its count.
        scene_test::LogLines log;
        Sprite* sprite = Sprite::create(c.name);
        EXPECT_EQ(sprite->texture(), nullptr) << c.name;
        // Stops here on a wrong count, as the next check indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0], "cannot read image " + assetFile(c.name) + ": " + c.reason);
    }
    EXPECT_FALSE(releaser.released()) << "a read waited for a writer";
}

// What decides whether a picture is decoded is read from the very bytes
// that are decoded.
TEST(ImageBytes, TheSizeIsTheHeadersAndTheDecodeIsOfTheSameBytes) {
    cairo_surface_t* surface = scene_test::makeSurface(7, 3, [](int, int) { return Pixel{0, 255, 0, 255}; });
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo may hand over the PNG in several pieces, so each is appended. The lambda
            // captures nothing, as a C callback requires, and gets the string through the closure
            // pointer.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    EXPECT_EQ(imageSizeOf(png), (ImageSize{7, 3}));
    std::string problem;
    cairo_surface_t* decoded = decodeImageSurface(png, &problem);
    ASSERT_NE(decoded, nullptr) << problem;
    EXPECT_EQ(cairo_image_surface_get_width(decoded), 7);
    cairo_surface_destroy(decoded);

    std::string claiming = png;
    // A PNG keeps its width big-endian in bytes 16 to 19: 0x00004e20 is 20000, and the height
    // stays 3. That is only 60000 pixels, so the limit on a side alone refuses it.
    claiming[16] = claiming[17] = 0;
    claiming[18] = 0x4e;  // 20000 wide
    claiming[19] = 0x20;
    EXPECT_EQ(imageSizeOf(claiming), (ImageSize{20000, 3}));
    EXPECT_EQ(decodeImageSurface(claiming, &problem), nullptr);
    EXPECT_EQ(problem, "20000 x 3 pixels, more than 4096 a side or 16000000 in all");
    // The signature and header chunk take 33 bytes, so 40 leave the size readable but cut the
    // picture data off.
    EXPECT_EQ(decodeImageSurface(png.substr(0, 40), &problem), nullptr);
    // rfind from position 0 tests for a prefix, leaving the rest of the message free.
    EXPECT_EQ(problem.rfind("damaged PNG: ", 0), 0u) << problem;
    EXPECT_EQ(imageSizeOf("torn"), std::nullopt);
    EXPECT_EQ(decodeImageSurface("torn", &problem), nullptr);
    EXPECT_EQ(problem, "neither a PNG nor a JPEG picture");
}

TEST_F(TextureCacheTest, JpegLoadsOpaque) {
    scene_test::writeJpeg(assetFile("cameraFlash.jpg"), 16, 8, {200, 120, 40});
    Texture* texture = TextureCache::instance().load("cameraFlash.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 16);
    EXPECT_EQ(texture->pixelsHigh(), 8);
    // JPEG is lossy, so each channel may be off by 4. It has no alpha, hence the expected 255.
    scene_test::expectNear(pixelAt(texture->surface(), 5, 3), {200, 120, 40, 255}, 4, "decoded colour");
}

TEST_F(TextureCacheTest, SetTextureKeepsTheTextureRect) {
    Texture* small = scene_test::makeTexture(64, 64, {255, 0, 0, 255});
    Texture* large = scene_test::makeTexture(128, 100, {0, 255, 0, 255});
    Sprite* sprite = Sprite::createWithTexture(small);
    sprite->setTexture(large);
    EXPECT_EQ(sprite->texture(), large);
    // The rectangle stays 64 x 64 although the new picture is 128 x 100, so the sprite now shows
    // only part of it.
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 64, 64));
    EXPECT_EQ(sprite->contentSize(), Size(64, 64));

    // An empty sprite takes the whole of its first picture.
    Sprite* empty = Sprite::createEmpty();
    empty->setTexture(large);
    EXPECT_EQ(empty->contentSize(), Size(128, 100));
    // Gives back the references makeTexture left with the caller.
    small->release();
    large->release();
}

}  // namespace
