/*
 * Gives the scene tests their pixel access, pictures, log capture and common fixture. The pixel
 * helpers work directly on 32-bit ARGB cairo image memory, one word a pixel with alpha in the top
 * byte and colours premultiplied, and the comparing and counting helpers read through pixelAt. The
 * fixture restarts the shared director, texture cache and asset directory around each test, so
 * tests must not run side by side in one process.
 */
#include "scene_test_support.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <ostream>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace scene_test {

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // Completes pending cairo drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface);
    // The stride is in bytes and may exceed 4 * width, so rows are stepped in bytes and pixels
    // then indexed as words. x and y must lie inside the surface.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
            static_cast<int>(p >> 24)};
}

void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual << " vs " << expected;
}

namespace {

double factor(engine::BlendFactor f, double sourceAlpha) {
    switch (f) {
        case engine::BlendFactor::Zero: return 0;
        case engine::BlendFactor::One: return 1;
        case engine::BlendFactor::SrcAlpha: return sourceAlpha;
        case engine::BlendFactor::OneMinusSrcAlpha: return 1 - sourceAlpha;
    }
    return 0;
}

}  // namespace

// Computes in 0..1 and rounds at the end. Example: opaque red, white tint, opacity 128, One and
// OneMinusSrcAlpha over opaque blue. The source becomes 0.502 red with alpha 0.502, the ground
// keeps 0.498, and the result is (128, 0, 127, 255).
Pixel glBlend(Pixel texel, Pixel dst, engine::Color3B tint, uint8_t opacity, engine::BlendFunc blend) {
    double o = opacity / 255.0;
    // Opacity scales all four channels because the texel is premultiplied; the tint scales colour
    // alone.
    double s[4] = {texel.r / 255.0 * tint.r / 255.0 * o, texel.g / 255.0 * tint.g / 255.0 * o,
                   texel.b / 255.0 * tint.b / 255.0 * o, texel.a / 255.0 * o};
    double d[4] = {dst.r / 255.0, dst.g / 255.0, dst.b / 255.0, dst.a / 255.0};
    // Both factors use the source alpha after opacity, not the texel's own.
    double fs = factor(blend.source, s[3]), fd = factor(blend.destination, s[3]);
    int out[4];
    // Clamping comes before rounding, so an additive 200 + 100 gives 255.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<int>(std::lround(std::clamp(s[i] * fs + d[i] * fd, 0.0, 1.0) * 255));
    return {out[0], out[1], out[2], out[3]};
}

int coveredPixels(cairo_surface_t* surface) {
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) count += pixelAt(surface, x, y).a > 0;
    return count;
}

cairo_surface_t* makeSurface(int w, int h, const std::function<Pixel(int x, int y)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    paintSurface(surface, paint);
    return surface;
}

void paintSurface(cairo_surface_t* surface, const std::function<Pixel(int x, int y)>& paint) {
    // Direct writes need a flush before them and a mark_dirty after them, or cairo may work from
    // stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            Pixel p = paint(x, y);
            // Alpha is made unsigned first, since 255 << 24 does not fit a signed int.
            reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] =
                (static_cast<uint32_t>(p.a) << 24) | (p.r << 16) | (p.g << 8) | p.b;
        }
    cairo_surface_mark_dirty(surface);
}

// Each colour is a fraction of alpha, so none exceeds it and the pixel is valid premultiplied. At
// (1, 2) alpha is 5 + 22 + 40 = 67 and the result is (17, 52, 5, 67).
Pixel groundPixel(int x, int y) {
    int a = (x * 5 + y * 11 + 40) % 256;
    return {a * ((y * 33) % 256) / 255, a * 200 / 255, a * ((x * 21) % 256) / 255, a};
}

int worstDifference(cairo_surface_t* a, cairo_surface_t* b) {
    int worst = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            Pixel p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
        }
    return worst;
}

void writePng(cairo_surface_t* surface, const std::string& path) {
    // A failed ASSERT leaves just this helper; the calling test carries on.
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
}

engine::Texture* makeTexture(int w, int h, Pixel fill) {
    return engine::Texture::createFromSurface(makeSurface(w, h, [fill](int, int) { return fill; }));
}

void writeJpeg(const std::string& path, int w, int h, engine::Color3B colour) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be set before jpeg_create_compress, which may already report through
    // it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from the input colour space, so that is set first, and the quality
    // afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    // One row is enough, as each scanline is the same.
    for (int x = 0; x < w; ++x) {
        row[3 * x] = colour.r;
        row[3 * x + 1] = colour.g;
        row[3 * x + 2] = colour.b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop after h rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the remaining data, so it must come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

LogLines::LogLines() {
    // The sink holds this object's address, so the object must stay where it was built. There is
    // one sink: use one LogLines at a time, as the destructor resets it to null and not to an
    // earlier one.
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogLines::~LogLines() { engine::setLogSink(nullptr); }

// Counts lines, not occurrences: a line holding the text twice counts once, and an empty text
// matches each line.
int LogLines::count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
    return n;
}

void SceneTest::SetUp() {
    engine::Director& director = engine::Director::instance();
    director.end();
    // Frame and design sizes are equal, so touch pixels and design points differ just in the
    // direction of y.
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    std::string pattern = (std::filesystem::temp_directory_path() / "scene_test_XXXXXX").string();
    // mkdtemp replaces the X letters in place, so pattern then holds the real directory name. The
    // slash added next lets assetFile simply append.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets_ = pattern + "/";
    engine::FileSystem::instance().setAssetDirectory(assets_);
    engine::TextureCache::instance().removeAll();
    scene = engine::Scene::create();
    director.runWithScene(scene);
}

void SceneTest::TearDown() {
    // The scene goes first, then the cached textures, and the drain releases what is still waiting
    // in the pool. Nodes dying here may still write to members of the derived fixture.
    engine::Director::instance().end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    std::filesystem::remove_all(assets_);
}

void SceneTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step(dt);
}

}  // namespace scene_test
