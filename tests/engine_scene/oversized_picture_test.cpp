/*
 * Checks that a picture is refused or loaded by the size its header claims. Small real files are
 * written, their size fields are patched in memory, and the result is saved as an asset for the
 * sprite or the texture cache to load. Refusal shows as a sprite without texture or size plus a
 * single log line.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/settings/crc32.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Overwrites width bytes starting at the given offset, highest byte first, and leaves the length
// of the string alone. With width 2, 4096 becomes 10 00 in hex; only the low 16 bits are kept, so
// a JPEG side must stay below 65536.
void putBigEndian(std::string& bytes, std::size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// A small real picture whose header claims another size: a few hundred bytes
// that ask the decoder for any amount of memory.
class OversizedPictureTest : public SceneTest {
protected:
    std::string jpegClaiming(int width, int height) {
        const std::string path = assetFile("claim.jpg");
        scene_test::writeJpeg(path, 16, 16, {90, 160, 30});
        std::string bytes = readBytes(path);
        // The baseline frame header: FF C0, length, precision, height, width.
        const std::size_t frame = bytes.find("\xff\xc0");
        EXPECT_NE(frame, std::string::npos);
        putBigEndian(bytes, frame + 5, static_cast<uint32_t>(height), 2);
        putBigEndian(bytes, frame + 7, static_cast<uint32_t>(width), 2);
        return bytes;
    }

    std::string pngClaiming(int width, int height) {
        const std::string path = assetFile("claim.png");
        cairo_surface_t* surface = scene_test::makeSurface(2, 2, [](int, int) { return scene_test::Pixel{0, 0, 255, 255}; });
        scene_test::writePng(surface, path);
        cairo_surface_destroy(surface);
        std::string bytes = readBytes(path);
        // Signature (8), chunk length (4), "IHDR", width, height, ..., CRC over type and data.
        putBigEndian(bytes, 16, static_cast<uint32_t>(width), 4);
        putBigEndian(bytes, 20, static_cast<uint32_t>(height), 4);
        // Must come after both sizes are in place, because the sum covers them: 4 type bytes and
        // 13 data bytes from offset 12, which puts the stored value at 12 + 17 = 29. With a stale
        // sum the decoder would reject the file for damage and not for its size.
        putBigEndian(bytes, 29, crc32(std::string_view(bytes).substr(12, 17)), 4);
        return bytes;
    }
};

TEST_F(OversizedPictureTest, APictureTooLargeForTheGameIsAnEmptySpriteWithOneLogLine) {
    // The cases probe each limit separately: 4097 x 8 has few pixels but too long a side, while
    // 4096 x 3907 keeps to the side limit and comes to 16,003,072 pixels.
    struct Case {
        const char* what;
        bool jpeg;
        int width, height;
    };
    // 4096 a side and 16 million pixels in all are the most the game draws from.
    const Case refused[] = {
        {"a JPEG wider than cairo can make", true, 1023, 50176},
        {"a JPEG of 20000 x 20000", true, 20000, 20000},
        {"a JPEG one pixel too wide", true, 4097, 8},
        {"a JPEG one row too many in all", true, 4096, 3907},
        {"a PNG of 20000 x 20000", false, 20000, 20000},
        {"a PNG one pixel too high", false, 8, 4097},
    };
    int slot = 0;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // A fresh name for each case, so nothing remembered about an earlier file can answer for
        // this one.
        const std::string name = "Photo_click_" + std::to_string(++slot) + (c.jpeg ? ".jpg" : ".png");
        writeBytes(assetFile(name), c.jpeg ? jpegClaiming(c.width, c.height) : pngClaiming(c.width, c.height));
        scene_test::LogLines log;
        // The second attempt must also give an empty sprite but add no line of its own, hence one
        // line for both.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Sprite* sprite = Sprite::create(name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->texture(), nullptr);
            EXPECT_EQ(sprite->contentSize(), Size(0, 0));
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(std::to_string(c.width) + " x " + std::to_string(c.height)), 1) << log.lines()[0];
    }
}

TEST_F(OversizedPictureTest, PicturesUpToTheLimitStillLoad) {
    // Truncated data is filled in by the decoder; the header alone decides.
    writeBytes(assetFile("wide.jpg"), jpegClaiming(4096, 8));
    writeBytes(assetFile("high.jpg"), jpegClaiming(8, 4096));
    for (const char* name : {"wide.jpg", "high.jpg"}) {
        SCOPED_TRACE(name);
        Texture* texture = TextureCache::instance().load(name);
        ASSERT_NE(texture, nullptr);
        // Both shapes hold 32768 pixels, so one product serves for the wide and the high picture.
        EXPECT_EQ(texture->pixelsWide() * texture->pixelsHigh(), 4096 * 8);
    }
}

}  // namespace
