// The main menu's frame on one core once its pieces have come to rest: the
// background, the title board under its full-window cover and the pulsing
// buttons.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/menu/main_menu.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_MenuFrame(benchmark::State& state) {
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
    engine::FileSystem::instance().setWritableDirectory(
        (std::filesystem::temp_directory_path() / "chalkstudio-menu-bench").string());
    engine::TextureCache::instance().removeAll();
    director.runWithScene(MainMenu::scene());
    // Three seconds: every piece has slid or grown into its place.
    for (int i = 0; i < 180; ++i) director.step(kFrame);
    for (auto _ : state) director.step(kFrame);
    director.end();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
