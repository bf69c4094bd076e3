// What the window pays for a frame on this machine's path (the window's own
// surface under SDL's dummy video driver, where there is no graphics card):
// the whole frame scaled into the letterbox and presented, at the window
// sizes of desktops; and the main menu's frames, drawn and presented only
// where they changed, beside the same frames drawn and presented whole.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/frame_ratios.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "game/menu/main_menu.h"
#include "host/desktop/game_window.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A window of the given size on SDL's dummy driver (unless another is asked
// for), with the main menu in it, its pieces come to rest.
struct MenuWindow {
    GameWindow window;
    Letterbox box;
    bool ready = false;

    MenuWindow(int width, int height) {
        // The game's log lines would break up the table.
        engine::setLogSink([](const std::string&) {});
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !window.open(width, height, false)) return;
        int drawnWidth = 0, drawnHeight = 0;
        window.drawableSize(drawnWidth, drawnHeight);
        box = Letterbox::fit(drawnWidth, drawnHeight, {1024, 768});
        engine::Director& director = engine::Director::instance();
        director.end();
        director.setDesignResolution(1024, 768);
        director.setFrameSize(box.width, box.height);
        engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
        engine::FileSystem::instance().setWritableDirectory(
            (std::filesystem::temp_directory_path() / "chalkstudio-window-bench").string());
        engine::TextureCache::instance().removeAll();
        director.runWithScene(MainMenu::scene());
        for (int i = 0; i < 180; ++i) director.step(kFrame);
        window.upload(director.drawnFrame(), director.frameDamage());
        window.show(box);
        ready = true;
    }
    ~MenuWindow() {
        engine::Director::instance().end();
        engine::AutoreleasePool::instance().drain();
        window.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::setLogSink(nullptr);
    }
};

// The whole frame, scaled into the box and presented, each iteration.
void BM_WindowPresentWholeFrame(benchmark::State& state) {
    MenuWindow menu(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!menu.ready) {
        state.SkipWithError("no window");
        return;
    }
    cairo_surface_t* frame = engine::Director::instance().drawnFrame();
    const std::vector<engine::PixelBox> whole{
        {0, 0, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)}};
    for (auto _ : state) {
        menu.window.upload(frame, whole);
        menu.window.show(menu.box);
    }
}
BENCHMARK(BM_WindowPresentWholeFrame)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// One 1/60 s frame of the main menu as the window runs it: drawn when the
// picture changes, then presented. The second argument 1 draws and presents
// only what changed; 0 the whole frame. The counter is its time over the
// whole frame's at the same size, from the same run.
void BM_WindowMenuFrame(benchmark::State& state) {
    const bool changesOnly = state.range(2) != 0;
    const std::string name = "BM_WindowMenuFrame/width:" + std::to_string(state.range(0)) +
                             "/height:" + std::to_string(state.range(1)) + "/changes_only:";
    MenuWindow menu(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!menu.ready) {
        state.SkipWithError("no window");
        return;
    }
    engine::Director& director = engine::Director::instance();
    director.setDrawsChangesOnly(changesOnly);
    long frames = 0, drawn = 0;
    double damaged = 0;
    for (auto _ : state) {
        if (director.stepDrawingIfChanged(kFrame)) {
            menu.window.upload(director.drawnFrame(), director.frameDamage());
            menu.window.show(menu.box);
            ++drawn;
            for (const engine::PixelBox& box : director.frameDamage())
                damaged += static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
        }
        ++frames;
    }
    cairo_surface_t* frame = director.drawnFrame();
    const double framePixels = frame ? cairo_image_surface_get_width(frame) * cairo_image_surface_get_height(frame) : 1;
    state.counters["drawn_share"] = frames > 0 ? static_cast<double>(drawn) / frames : 0;
    // Of the frame's pixels, the share drawn again in a drawn frame.
    state.counters["damaged_share"] = drawn > 0 ? damaged / drawn / framePixels : 0;
    if (changesOnly) compareWithPeer(name + "1", name + "0", "over_whole");
}
BENCHMARK(BM_WindowMenuFrame)
    ->ArgNames({"width", "height", "changes_only"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
