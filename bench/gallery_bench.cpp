// Opening the gallery with forty saved drawings: the time from building the
// screen to its first drawn frame, and to the frame by which every page's
// drawing is in memory, with the drawings read from their files (an empty
// texture cache, as after a save), and the memory resident meanwhile.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/studio/gallery_ring.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/studio/gallery.h"
#include "game/studio/gallery_thumbnail.h"
#include "bench/still_screen.h"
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
        const engine::Color3B c = kPaletteColours[random() % kPaletteColours.size()];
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

// The gallery opens from another screen, its own last opening gone.
void leaveTheGallery() {
    engine::Director::instance().replaceScene(engine::Scene::create());
    engine::Director::instance().step(kFrame);
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}

// As on the first opening after forty saves: no small copy is kept yet.
void removeSmallCopies() {
    const std::filesystem::path dir = engine::FileSystem::instance().writableDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".thumbnail") std::filesystem::remove(entry.path());
}

void BM_GalleryOpenToFirstFrame(benchmark::State& state) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        leaveTheGallery();
        state.ResumeTiming();
        director.replaceScene(Gallery::scene());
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

// Lets VmHWM start again from what is resident now, so that a benchmark's
// peak is its own and not an earlier one's.
void restartPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

bool everyDrawingRead() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    auto* gallery = scene && !scene->children().empty() ? dynamic_cast<Gallery*>(scene->children().front())
                                                        : nullptr;
    if (!gallery) return false;
    for (int k = 0; k < gallery->thumbnailCount; ++k)
        if (!gallery->thumbnailRead[static_cast<std::size_t>(k)]) return false;
    return true;
}

// From building the gallery to the frame by which all forty drawings are in
// memory, frames drawn included; peak_MB is the most resident on the way.
// With the small copies of earlier openings kept, as on every opening but the
// first after the saves; without them each drawing is decoded and shrunk.
void allPagesLoaded(benchmark::State& state, bool copiesKept) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    // An opening before the clock starts keeps the small copies.
    director.replaceScene(Gallery::scene());
    do director.step(kFrame);
    while (!everyDrawingRead());
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        leaveTheGallery();
        if (!copiesKept) removeSmallCopies();
        restartPeakResident();
        state.ResumeTiming();
        director.replaceScene(Gallery::scene());
        do director.step(kFrame);
        while (!everyDrawingRead());
        state.PauseTiming();
        peak = std::max(peak, residentMegabytes("VmHWM:"));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    director.end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}
void BM_GalleryAllPagesLoaded(benchmark::State& state) { allPagesLoaded(state, true); }
BENCHMARK(BM_GalleryAllPagesLoaded)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GalleryAllPagesLoadedFirstOpening(benchmark::State& state) { allPagesLoaded(state, false); }
BENCHMARK(BM_GalleryAllPagesLoadedFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the open gallery once every drawing is read: what the child's
// swipes run at.
void BM_GalleryFrame(benchmark::State& state) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    director.replaceScene(Gallery::scene());
    for (int frame = 0; frame < 60; ++frame) director.step(kFrame);
    for (auto _ : state) director.step(kFrame);
    director.end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// The open gallery once its page has settled and every drawing is in.
void BM_GalleryStillPage(benchmark::State& state) {
    prepareFullGallery();
    engine::Director& director = engine::Director::instance();
    director.replaceScene(Gallery::scene());
    measureStillScreen(state, 3);
    director.end();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_GalleryStillPage)->Unit(benchmark::kMicrosecond);

// The first opening's small copy of a drawing far larger than the window
// (4000 x 4000 pixels of a few strokes, which the gallery still reads): the
// stall the child sees when its frame is filled. peak_MB is the most resident.
void BM_GalleryCopyOfALargeDrawing(benchmark::State& state) {
    prepareFullGallery();
    const std::string path = gallery_ring::slotPath(1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4000, 4000);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.2);
    cairo_set_line_width(cr, 60);
    cairo_move_to(cr, 200, 200);
    cairo_curve_to(cr, 3800, 400, 200, 3600, 3800, 3800);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    restartPeakResident();
    for (auto _ : state) {
        state.PauseTiming();
        removeSmallCopies();
        state.ResumeTiming();
        benchmark::DoNotOptimize(gallery_thumbnail::load(1));
        engine::AutoreleasePool::instance().drain();
    }
    state.counters["peak_MB"] = residentMegabytes("VmHWM:");
    // The other benchmarks' ring holds drawings of the window's size.
    std::filesystem::remove(path);
    engine::Director::instance().end();
}
BENCHMARK(BM_GalleryCopyOfALargeDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
