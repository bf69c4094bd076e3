// The window's presenter: copying only the changed parts of a frame leaves
// the window as a whole copy would, scaled or not; and a software rasterizer
// is told from a graphics card by the renderer's names.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/desktop/presentation_path.h"
#include "host/desktop/window_copy.h"

namespace {

// A frame of stripes and speckles, so a wrong sample shows.
cairo_surface_t* patternedFrame(int width, int height, uint32_t seed) {
    // The caller owns the returned surface and must destroy it. The same size and seed give the
    // same pixels, and another seed gives a different picture.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    uint32_t state = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which keeps the sequence defined and
            // repeatable.
            state = state * 1664525u + 1013904223u;
            // The top byte is forced to ff and the upper 24 bits of the state become the colour.
            // With full alpha any colour is a valid premultiplied pixel.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xff000000u | (state >> 8);
        }
    // The pixels were written behind cairo's back, so it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(frame);
    return frame;
}

// Rows are compared one at a time because the pitch may be wider than the pixels. Only the size of
// `a` is consulted, so `b` must be at least as large, and both must use four bytes a pixel.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<unsigned char*>(a->pixels) + y * a->pitch,
                        static_cast<unsigned char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

struct Case {
    const char* name;
    int windowWidth, windowHeight;
    int frameWidth, frameHeight;
    Uint32 format;
};

class WindowCopy : public ::testing::TestWithParam<Case> {};

// One surface takes the first frame and then three changed parts; the other takes the finished
// frame in a single copy. Any seam, rounding difference or missed pixel at the edge of a part
// makes the two differ.
TEST_P(WindowCopy, CopyingTheChangedPartsLeavesWhatAWholeCopyLeaves) {
    const Case& c = GetParam();
    const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, {1024, 768});
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, c.windowWidth, c.windowHeight, 32, c.format);
    SDL_Surface* inParts = SDL_CreateRGBSurfaceWithFormat(0, c.windowWidth, c.windowHeight, 32, c.format);
    ASSERT_TRUE(whole && inParts);
    cairo_surface_t* before = patternedFrame(c.frameWidth, c.frameHeight, 1);
    cairo_surface_t* after = patternedFrame(c.frameWidth, c.frameHeight, 2);
    const engine::PixelBox all{0, 0, c.frameWidth, c.frameHeight};
    // This gives `inParts` the old picture, on which the partial copies are then laid.
    copyFramePart(before, all, inParts, box);
    // Only these parts differ between the two frames; the rest keeps the first.
    const engine::PixelBox parts[] = {{0, 0, 7, 5}, {100, 200, 161, 203}, {c.frameWidth - 9, c.frameHeight - 30,
                                                                          c.frameWidth, c.frameHeight}};
    // The far edges of a box are exclusive: {100, 200, 161, 203} is 61 pixels wide and 3 rows
    // high, so 244 bytes are copied per row, starting 400 bytes in.
    unsigned char* to = cairo_image_surface_get_data(after);
    const unsigned char* from = cairo_image_surface_get_data(before);
    const int stride = cairo_image_surface_get_stride(after);
    cairo_surface_t* mixed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.frameWidth, c.frameHeight);
    unsigned char* out = cairo_image_surface_get_data(mixed);
    // One stride serves all three surfaces, since they share width and format.
    std::memcpy(out, from, static_cast<size_t>(stride) * c.frameHeight);
    for (const engine::PixelBox& part : parts)
        for (int y = part.y0; y < part.y1; ++y)
            std::memcpy(out + y * stride + part.x0 * 4, to + y * stride + part.x0 * 4,
                        static_cast<size_t>(part.x1 - part.x0) * 4);
    cairo_surface_mark_dirty(mixed);
    // Each part must reach at least one window column and stay within the letterbox's left and
    // right edges.
    for (const engine::PixelBox& part : parts) {
        const SDL_Rect written = copyFramePart(mixed, part, inParts, box);
        EXPECT_GT(written.w, 0);
        EXPECT_GE(written.x, box.x);
        EXPECT_LE(written.x + written.w, box.x + box.width);
    }
    // The whole copy uses the same mixed frame as the parts did. The comparison covers the full
    // window, including what lies outside the letterbox.
    copyFramePart(mixed, all, whole, box);
    EXPECT_TRUE(samePixels(whole, inParts));
    cairo_surface_destroy(before);
    cairo_surface_destroy(after);
    cairo_surface_destroy(mixed);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(inParts);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowCopy,
    ::testing::Values(Case{"OneToOne", 1024, 768, 1024, 768, SDL_PIXELFORMAT_RGB888},
                      Case{"FullHdScaledUp", 1920, 1080, 1024, 768, SDL_PIXELFORMAT_RGB888},
                      Case{"UltraHdScaledUp", 3840, 2160, 1024, 768, SDL_PIXELFORMAT_ARGB8888},
                      Case{"SmallWindowBarsAboveAndBelow", 640, 700, 640, 480, SDL_PIXELFORMAT_BGR888},
                      Case{"ByTheFormatSdlCopies", 1600, 900, 1024, 768, SDL_PIXELFORMAT_RGBX8888}),
    [](const auto& info) { return std::string(info.param.name); });

// The renderer name alone does not decide: "opengl" appears with both answers, and there the GL
// string tells them apart. Where that string is empty, the renderer name has to be enough.
TEST(PresentationPath, SoftwareRasterizersAreToldFromGraphicsCards) {
    const struct {
        const char* renderer;
        const char* gl;
        bool software;
    } cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengl", "softpipe", true},
        {"opengles2", "Software Rasterizer", true},
        {"opengl", "Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"software", "", true},
        {"direct3d11", "", false},
        {"metal", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(drawsInSoftware(c.renderer, c.gl), c.software) << c.renderer << " " << c.gl;
}

#ifdef __linux__
// Ordinary files take the place of device nodes here, so the answer must come from their names and
// places and not from their type.
TEST(PresentationPath, AGraphicsCardIsLookedForAmongTheDeviceNodes) {
    const struct {
        std::vector<const char*> nodes;
        bool card;
    } cases[] = {
        {{}, false},
        {{"null", "tty0", "shm/x"}, false},
        {{"dri/by-path/x"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"nvidiactl"}, false},
    };
    const std::filesystem::path base = std::filesystem::temp_directory_path() / ("devices-" + std::to_string(getpid()));
    for (const auto& c : cases) {
        // Without a clean directory, the dri/card0 of one case would still be there when nvidiactl
        // is expected to give false.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        std::string named;
        for (const char* node : c.nodes) {
            // A node such as dri/card0 needs its parent directory before the file can be created.
            std::filesystem::create_directories((base / node).parent_path());
            std::ofstream(base / node) << "";
            named += std::string(node) + " ";
        }
        EXPECT_EQ(mayHaveGraphicsCard(base.string()), c.card) << named;
    }
    std::filesystem::remove_all(base);
    // A device directory that does not exist counts as having no card.
    EXPECT_FALSE(mayHaveGraphicsCard(base.string()));
}
#endif

}  // namespace
