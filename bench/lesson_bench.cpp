// The lesson's costs on one core: one drawing move of 30 units with the
// largest brush, stamped and traced against the longest checkpoint list, and
// the lesson screen's whole frame while a finger draws, at the design size and
// at the window sizes of desktops.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <string>

#include "bench/frame_ratios.h"

#include "game/drawing/checkpoint_trace.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/lesson/lesson_screen.h"
#include "game/lesson/lesson_complete_popup.h"
#include "bench/still_screen.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// The snail's list is the longest: 163 checkpoints.
constexpr int kSnail = 6;
constexpr float kFrame = 1.0f / 60;

// A snail lesson past its start, the brush at its largest (scale 1.5).
LessonScreen* startSnailLesson(int frameWidth = 1024, int frameHeight = 768) {
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(frameWidth, frameHeight);
    director.setDesignResolution(1024, 768);
    engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
    engine::FileSystem::instance().setWritableDirectory(
        (std::filesystem::temp_directory_path() / "chalkstudio-lesson-bench").string());
    engine::TextureCache::instance().removeAll();
    lessonPicture = kSnail;
    director.runWithScene(LessonScreen::scene());
    for (int i = 0; i < 400; ++i) director.step(kFrame);
    auto* lesson = static_cast<LessonScreen*>(director.runningScene()->children().front());
    const engine::Vec2 f = designFactors();
    lesson->brushSprite->setScale(1.5f * f.x, 1.5f * f.y);
    return lesson;
}

// The move runs along the top of the sheet, clear of every checkpoint, so
// each pass tests the whole list and the list stays whole.
void BM_LessonDrawingMove(benchmark::State& state) {
    LessonScreen* lesson = startSnailLesson();
    const CoverTest cover = lessonCoverTest(designFactors());
    const engine::Vec2 offset{-35, -25};
    bool forth = true;
    for (auto _ : state) {
        const engine::Vec2 from{forth ? 300.0f : 330.0f, 700};
        const engine::Vec2 to{forth ? 330.0f : 300.0f, 700};
        forth = !forth;
        stampStroke(lesson->canvasTexture, lesson->brushSprite, to, from, offset);
        removeCoveredCheckpoints(*lesson->checkpoints, cover, {to}, lessonScore, "Removed_main==%d");
    }
    state.counters["checkpoints"] = static_cast<double>(lesson->checkpoints->count());
    engine::Director::instance().end();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_LessonDrawingMove)->Unit(benchmark::kMicrosecond);

// Frames of the lesson screen with a finger moving 30 units across the sheet,
// touches in the frame's own pixels. A frame larger than the design size is
// drawn at the design size and scaled to the frame's: each frame is asked for
// whole, as a window shows it.
void drawLessonFrames(benchmark::State& state, int frameWidth, int frameHeight) {
    startSnailLesson(frameWidth, frameHeight);
    engine::Director& director = engine::Director::instance();
    const float kx = frameWidth / 1024.0f, ky = frameHeight / 768.0f;
    director.queueTouchesBegan({0}, {{300 * kx, 68 * ky}});
    director.step(kFrame);
    bool forth = true;
    for (auto _ : state) {
        director.queueTouchesMoved({0}, {{(forth ? 330.0f : 300.0f) * kx, 68 * ky}});
        forth = !forth;
        director.step(kFrame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(director.frameSurface()));
    }
    director.queueTouchesEnded({0}, {{300 * kx, 68 * ky}});
    director.step(kFrame);
    director.end();
    engine::AutoreleasePool::instance().drain();
}

void BM_LessonFrameWhileDrawing(benchmark::State& state) { drawLessonFrames(state, 1024, 768); }
BENCHMARK(BM_LessonFrameWhileDrawing)->Unit(benchmark::kMillisecond);

// The lesson-complete popup once its stars are in. (Over a lesson the chosen
// tool keeps pulsing under the popup's dim, which is drawn as it moves.)
void BM_LessonPopupStill(benchmark::State& state) {
    startSnailLesson();
    engine::Director::instance().replaceScene(LessonCompletePopup::scene());
    measureStillScreen(state, 5);
    engine::Director::instance().end();
}
BENCHMARK(BM_LessonPopupStill)->Unit(benchmark::kMicrosecond);

// The popup as a lesson shows it at its end: over the lesson, whose chosen
// tool keeps pulsing under the see-through dim. The argument 1 draws only what
// changed (the pulse), 0 every changed frame whole; the counter is its time
// over the whole one's, from the same run.
void BM_LessonPopupOverLesson(benchmark::State& state) {
    const bool changesOnly = state.range(0) != 0;
    LessonScreen* lesson = startSnailLesson();
    engine::Director::instance().setDrawsChangesOnly(changesOnly);
    // Above everything the lesson shows, as its last step puts it.
    lesson->addChild(LessonCompletePopup::create(), 1000001);
    measureStillScreen(state, 5);
    if (changesOnly)
        compareWithPeer("BM_LessonPopupOverLesson/changes_only:1", "BM_LessonPopupOverLesson/changes_only:0", "over_whole");
    engine::Director::instance().end();
}
BENCHMARK(BM_LessonPopupOverLesson)->ArgName("changes_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same at a window's size, the scaling to it included. The counter is
// this size's time over the design size's, from the same run.
void BM_LessonFrameAtSize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    drawLessonFrames(state, width, height);
    if (width != 1024 || height != 768)
        compareWithPeer("BM_LessonFrameAtSize/" + std::to_string(width) + "/" + std::to_string(height),
                        "BM_LessonFrameAtSize/1024/768", "over_1024x768");
}
BENCHMARK(BM_LessonFrameAtSize)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
