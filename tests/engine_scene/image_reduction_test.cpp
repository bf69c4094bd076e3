/*
 * Paints small pictures, writes them as PNG files, loads them back through loadReducedTexture and
 * checks the size and pixels that result. A texture that loads is released by its test; a refused
 * load gives null, with nothing to release.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/render/image_reduction.h"
#include "engine/render/texture.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::Pixel;
using scene_test::pixelAt;
using scene_test::SceneTest;

namespace {

class ImageReductionTest : public SceneTest {
protected:
    // The surface is destroyed once written, so the tests share only the file's path with the
    // loader.
    std::string writePicture(int w, int h, const std::function<Pixel(int, int)>& paint) {
        cairo_surface_t* surface = scene_test::makeSurface(w, h, paint);
        const std::string path = assetFile("picture.png");
        scene_test::writePng(surface, path);
        cairo_surface_destroy(surface);
        return path;
    }
};

TEST_F(ImageReductionTest, EachBlockBecomesTheAverageOfItsPixelsEdgeBlocksOfWhatTheyHold) {
    // 10 x 6 by 4: blocks of 4 x 4, 2 wide at the right and 2 high at the bottom.
    const std::string path = writePicture(10, 6, [](int x, int y) {
        if (x >= 8) return Pixel{0, 0, 255, 255};
        if (y >= 4) return Pixel{0, 255, 0, 255};
        // A full block holds 8 white and 8 black pixels, averaging 127.5, hence the tolerance of 1
        // on grey.
        return (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    });
    Texture* small = loadReducedTexture(path, 4);
    ASSERT_NE(small, nullptr);
    // Sizes round up: 10 / 4 gives 3 columns and 6 / 4 gives 2 rows.
    EXPECT_EQ(small->pixelsWide(), 3);
    EXPECT_EQ(small->pixelsHigh(), 2);
    const Pixel grey = pixelAt(small->surface(), 0, 0);
    EXPECT_NEAR(grey.r, 128, 1);
    EXPECT_EQ(grey.a, 255);
    // Only 2 x 4 pixels lie in this block; dividing their sum by 16 instead of 8 would halve both
    // blue and alpha.
    EXPECT_EQ(pixelAt(small->surface(), 2, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(small->surface(), 0, 1), (Pixel{0, 255, 0, 255}));
    small->release();
}

TEST_F(ImageReductionTest, ClearPixelsLendNoColourToTheirBlock) {
    // Half the block clear, half opaque red: half-transparent red, not a darker red.
    const std::string path = writePicture(4, 4, [](int x, int) { return x < 2 ? Pixel{0, 0, 0, 0} : Pixel{255, 0, 0, 255}; });
    Texture* small = loadReducedTexture(path, 4);
    ASSERT_NE(small, nullptr);
    const Pixel p = pixelAt(small->surface(), 0, 0);
    EXPECT_NEAR(p.a, 128, 1);
    // Red and alpha both average 255 * 8 / 16 = 127.5. Averaging unpremultiplied colours, then
    // premultiplying, would leave red near 64.
    EXPECT_NEAR(p.r, p.a, 1) << "premultiplied full red";
    EXPECT_EQ(p.g, 0);
    small->release();
}

TEST_F(ImageReductionTest, AFileThatIsNoPictureOrAFactorBelowOneGivesNothing) {
    EXPECT_EQ(loadReducedTexture(assetFile("missing.png"), 4), nullptr);
    const std::string path = writePicture(4, 4, [](int, int) { return Pixel{1, 2, 3, 255}; });
    // The same file loads by 1 below, so this null comes from the factor alone.
    EXPECT_EQ(loadReducedTexture(path, 0), nullptr);
    Texture* same = loadReducedTexture(path, 1);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->pixelsWide(), 4);
    same->release();
}

}  // namespace
