// Opening the gallery with forty saved drawings: the time from building the
// screen to its first drawn frame, with the drawings read from their files
// (an empty texture cache, as after a save), and the memory resident then and
// once all forty are in memory. Run alone (--benchmark_filter=Gallery) for
// resident figures of its own.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Classes/GalleryRing.h"
#include "Classes/GameGlobals.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/color_view_level.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A drawing as free drawing saves it: a few dozen strokes of the palette's
// colours on a transparent window-sized ground.
void writeSavedDrawing(const std::string& path, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(40, 1000), y(30, 740), width(6, 90);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int stroke = 0; stroke < 40; ++stroke) {
        const engine::Color3B c = PaletteColours[random() % PaletteColours.size()];
        cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_set_line_width(cr, width(random));
        cairo_move_to(cr, x(random), y(random));
        cairo_curve_to(cr, x(random), y(random), x(random), y(random), x(random), y(random));
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The engine set up as the game runs it, with a full ring of drawings.
void prepareFullGallery() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkstudio-gallery-bench";
    std::filesystem::create_directories(dir);
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
    engine::FileSystem::instance().setWritableDirectory(dir.string());
    for (int slot = 1; slot <= gallery_ring::kSlotCount; ++slot) {
        const std::string path = gallery_ring::slotPath(slot);
        if (!std::filesystem::exists(path)) writeSavedDrawing(path, static_cast<unsigned>(slot));
    }
    engine::SettingsStore::instance().setInt(kPhotoCheck, gallery_ring::kSlotCount);
    director.runWithScene(engine::Scene::create());
    director.step(kFrame);
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
double residentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

void BM_GalleryOpenToFirstFrame(benchmark::State& state) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        // The gallery opens from another screen, its own last opening gone.
        state.PauseTiming();
        director.replaceScene(engine::Scene::create());
        director.step(kFrame);
        engine::TextureCache::instance().removeAll();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
        director.replaceScene(color_view_level::scene());
        director.step(kFrame);
    }
    state.counters["first_frame_MB"] = residentMegabytes("VmRSS:");
    // Every page's drawings in memory, a second later.
    for (int frame = 0; frame < 60; ++frame) director.step(kFrame);
    state.counters["settled_MB"] = residentMegabytes("VmRSS:");
    state.counters["peak_MB"] = residentMegabytes("VmHWM:");
    director.end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_GalleryOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the open gallery once every drawing is read: what the child's
// swipes run at.
void BM_GalleryFrame(benchmark::State& state) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    director.replaceScene(color_view_level::scene());
    for (int frame = 0; frame < 60; ++frame) director.step(kFrame);
    for (auto _ : state) director.step(kFrame);
    director.end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
