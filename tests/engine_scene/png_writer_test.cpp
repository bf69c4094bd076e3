// Saved pictures decode with libpng as RGBA, every byte as written, alpha kept.
#include <gtest/gtest.h>

#include <cairo.h>
#include <png.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "engine/render/texture.h"
#include "scene_test_support.h"

namespace {

using scene_test::SceneTest;

struct PictureCase {
    const char* name;
    int width, height;
    // The premultiplied ARGB32 pixel at (x, y).
    uint32_t (*pixel)(int x, int y);
};

// Adding 127 before dividing by 255 rounds to the nearest value: 141 at alpha 32 gives 4639 / 255
// = 18, where plain division would give 17. With inputs up to 255 no colour exceeds its alpha, as
// premultiplied pixels require.
uint32_t premultiplied(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | ((r * a + 127) / 255 << 16) | ((g * a + 127) / 255 << 8) | ((b * a + 127) / 255);
}

// A hash, so that neighbouring pixels share nothing the filter could lean on.
uint32_t noise(int x, int y) {
    // Unsigned arithmetic lets the products wrap around, which signed overflow would not be
    // allowed to do.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// From the smallest picture to a full window. In every_alpha the column number is the alpha, so
// each value from 0 to 255 occurs in all three rows.
const PictureCase kPictures[] = {
    {"one_transparent_pixel", 1, 1, [](int, int) { return 0u; }},
    {"one_opaque_pixel", 1, 1, [](int, int) { return premultiplied(255, 10, 200, 30); }},
    {"every_alpha", 256, 3,
     [](int x, int y) { return premultiplied(static_cast<uint32_t>(x), 255, static_cast<uint32_t>(80 * y), 40); }},
    {"noise", 301, 77,
     [](int x, int y) {
         const uint32_t h = noise(x, y);
         return premultiplied(h >> 24, (h >> 16) & 255, (h >> 8) & 255, h & 255);
     }},
    {"painted_window", 1024, 768,
     [](int x, int y) {
         // A drawing: transparent paper, a few flat strokes with soft rims.
         const int band = (x + 2 * y) % 300;
         if (band > 120) return 0u;
         // Bands 0 to 7 form the soft rim with alphas 0, 32 and so on up to 224; bands 8 to 120
         // are opaque.
         const uint32_t a = band < 8 ? static_cast<uint32_t>(band * 32) : 255;
         return premultiplied(a > 255 ? 255 : a, 62, 141, 167);
     }},
};

class PngWriterTest : public SceneTest, public ::testing::WithParamInterface<PictureCase> {};

// Decodes with libpng's own reader; empty when it refuses the file.
struct Decoded {
    bool hasAlpha = false;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Decoded decodeWithLibpng(const std::string& path) {
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    // Read before the format is replaced below: afterwards it would always report alpha, whatever
    // the file holds.
    decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size depends on the format just set: four bytes for each pixel.
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which the comparison relies on. On failure
    // the returned width is 0, so the caller's size check reports it.
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

TEST_P(PngWriterTest, DecodesWithLibpngToTheStraightColoursAndAlpha) {
    const PictureCase picture = GetParam();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row offset is applied to the byte pointer before the cast to
    // pixels.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] = picture.pixel(x, y);
    // The pixels were written behind cairo's back, so it has to be told before the surface is used
    // again.
    cairo_surface_mark_dirty(surface);

    const std::string path = assetFile(std::string(picture.name) + ".png");
    ASSERT_TRUE(engine::writePng(surface, path));
    const Decoded decoded = decodeWithLibpng(path);
    ASSERT_EQ(decoded.width, picture.width) << "libpng could not read it";
    ASSERT_EQ(decoded.height, picture.height);
    EXPECT_TRUE(decoded.hasAlpha);
    // The game's own loader reads through to the last chunk, checking each.
    cairo_surface_t* reloaded = engine::loadImageSurface(path);
    EXPECT_NE(reloaded, nullptr);
    if (reloaded) cairo_surface_destroy(reloaded);

    // Holds one row and is refilled for each; its size is also the length in bytes of a decoded
    // row.
    std::vector<unsigned char> expected(static_cast<std::size_t>(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        engine::unpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride),
                                 expected.data(), picture.width);
        const unsigned char* row = decoded.rgba.data() + expected.size() * static_cast<std::size_t>(y);
        // Exact equality, with no tolerance: the format is lossless, so the file must carry the
        // very bytes unpremultiplyRow() gives. Stopping at the first bad row avoids a flood of
        // messages.
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), row)) << "row " << y;
    }
    cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngWriterTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             // This becomes part of the test's name, so picture names must be
                             // unique and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
