// The menu as the host draws it once everything has come to rest: each piece
// in its place on the background, and the title board under its cover. The
// picture is kept in the build directory to be looked at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "menu_host.h"

namespace menu_test {
namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Picture = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

Picture readPng(const std::string& path) {
    Picture picture(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(picture.get());
    return picture;
}

// The colour at a design point of a 1024 x 768 picture (design y grows upwards).
uint32_t rgbAt(cairo_surface_t* picture, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const auto* row = reinterpret_cast<const uint32_t*>(data + (767 - y) * stride);
    return row[x] & 0xffffff;
}

bool sameColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (std::abs(difference) > 3) return false;
    }
    return true;
}

TEST(MenuScreenshot, ThreeSecondsAfterOpeningEveryPieceIsInPlaceAndTheTitleBoardIsCovered) {
    const std::string shotPath = std::string(CHALK_BINARY_DIR) + "/main_menu_3s.png";
    std::remove(shotPath.c_str());
    HostScript script;
    script.until(3.0).shot(shotPath);
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);

    const Picture shot = readPng(shotPath);
    const Picture background = readPng(std::string(CHALK_SOURCE_DIR) + "/assets/main_screen_background.png");
    ASSERT_TRUE(shot && background);
    ASSERT_EQ(cairo_image_surface_get_width(shot.get()), 1024);
    ASSERT_EQ(cairo_image_surface_get_height(shot.get()), 768);

    // Inside each piece, where the background does not show through.
    const struct {
        const char* piece;
        int x, y;
    } drawn[] = {
        {"dropper", 36, 720},       {"palette", 487, 30},
        {"pencil bunch", 990, 190}, {"small pencil", 30, 206},
        {"paper clip", 126, 716},   {"big pencil", 176, 446},
        {"object 1", 877, 396},     {"object 2", 287, 107},
        {"object 3", 135, 588},     {"object 4", 706, 100},
        {"object 5", 896, 662},     {"flag", 500, 585},
        {"play button", 510, 242},  {"language button", 123, 141},
        {"sound button", 706, 358}, {"two players button", 834, 255},
        {"edit button", 181, 261},
    };
    for (const auto& each : drawn)
        EXPECT_FALSE(sameColour(rgbAt(shot.get(), each.x, each.y), rgbAt(background.get(), each.x, each.y)))
            << each.piece << " at (" << each.x << ", " << each.y << ")";

    // Where the title board lies and nothing else does, the cover shows the
    // background; no drawing saved, so no gallery button either.
    const struct {
        const char* place;
        int x, y;
    } bare[] = {
        {"title board, top right", 600, 560},
        {"title board, middle", 380, 500},
        {"title board, right", 620, 400},
        {"gallery button", 101, 360},
    };
    for (const auto& each : bare)
        EXPECT_TRUE(sameColour(rgbAt(shot.get(), each.x, each.y), rgbAt(background.get(), each.x, each.y)))
            << each.place << " at (" << each.x << ", " << each.y << ")";
}

}  // namespace
}  // namespace menu_test
