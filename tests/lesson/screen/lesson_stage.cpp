/*
 * Runs the game's screens inside the test process, with recorded sound, collected log lines and a
 * temporary directory for what they write. SetUp puts the director, the caches, the random seed
 * and the game's globals into a known state, and TearDown takes the engine down again. In between,
 * a test shows a scene and drives it with touches and frames, then looks at the running layers,
 * the audio lines or the canvas pixels. Time passes only through frames, so a test must advance
 * them before it expects a timed change.
 */
#include "lesson/screen/lesson_stage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "game/app/game_state.h"
#include "game/lesson/lesson_screen.h"
#include "support/design_touches.h"
#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace lesson_test {

void LessonStage::SetUp() {
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    // mkdtemp replaces the X's inside the string itself, which is why it gets the mutable data()
    // and why pattern holds the finished name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "lesson_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writable_ = pattern;
    engine::FileSystem::instance().setAssetDirectory(std::string(CHALK_SOURCE_DIR) + "/assets");
    engine::FileSystem::instance().setWritableDirectory(writable_);
    engine::TextureCache::instance().removeAll();
    // A fixed seed makes the engine's random choices the same on every run.
    engine::seedRandom(7);
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // The plain pointer is taken before the move, because install() takes over ownership. It
    // serves only to read the recorded lines.
    audio_ = audio.get();
    engine::AudioEngine::install(std::move(audio));
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    // These globals outlive any screen, so a value left by one test would otherwise leak into the
    // next.
    musicOn = 1;
    lessonScore = 0;
    lessonPicture = 0;
    lessonStrokeMode = 0;
    tapMenuBand = 0;
    freeDrawingFromLesson = 0;
    gallerySlot = 0;
}

void LessonStage::TearDown() {
    engine::Director::instance().end();
    // The sink captures this fixture, so it must go before the fixture is destroyed. It is removed
    // after end(), which lets lines logged during shutdown still reach logs_.
    engine::setLogSink(nullptr);
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    std::filesystem::remove_all(writable_);
}

LessonScreen* LessonStage::openLesson(int picture) {
    // Has to come before scene(), which takes no argument: the picture number reaches the screen
    // through this global.
    lessonPicture = picture;
    show(LessonScreen::scene());
    return static_cast<LessonScreen*>(runningLayer("LessonScreen"));
}

void LessonStage::show(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    frames(1);
}

void LessonStage::frames(int count) { test_support::frames(count); }

// Rounds to the nearest frame, so a float quotient such as 395.9999 counts as 396 where a plain
// cast would lose a frame. Each call rounds on its own.
void LessonStage::advance(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

void LessonStage::down(engine::Vec2 at, int id) { test_support::down(at, id); }

void LessonStage::move(engine::Vec2 at, int id) { test_support::move(at, id); }

void LessonStage::up(engine::Vec2 at, int id) { test_support::up(at, id); }

void LessonStage::cancel(engine::Vec2 at, int id) { test_support::cancel(at, id); }

void LessonStage::back() { test_support::back(); }

void LessonStage::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from);
    // Starts at 1 because the touch down already covers `from`, and the last move lands on `to`. A
    // drag from x 300 to 500 in 100 steps moves 2 units at a time and takes 102 frames. With 0
    // steps it becomes a down and an up.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    up(to);
}

void LessonStage::tap(engine::Vec2 at) {
    down(at);
    up(at);
}

engine::Node* LessonStage::runningLayer(const std::string& name) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    // Looks only at the scene's direct children, not deeper.
    for (engine::Node* child : scene->children()) {
        if (child->className() == name) return child;
    }
    return nullptr;
}

std::string LessonStage::runningScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->className();
}

const std::vector<std::string>& LessonStage::audioLines() const { return audio_->lines(); }

int LessonStage::effectCount(const std::string& file) const {
    // Builds the whole line, quotes included, so "tap.mp3" doesn't count "colour tap.mp3".
    const std::string line = "audio: effect \"" + file + "\"";
    return static_cast<int>(std::count(audio_->lines().begin(), audio_->lines().end(), line));
}

void LessonStage::clearAudio() { audio_->clearLines(); }

int LessonStage::logCount(const std::string& line) const {
    return static_cast<int>(std::count(logs_.begin(), logs_.end(), line));
}

void LessonStage::pressNext() {
    // This tap leaves no ink, but its lift makes Next appear. The second tap would find the button
    // hidden without it.
    tap({500, 420});
    tap({927, 394});
}

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // Finishes any pending cairo drawing before the memory is read directly.
    cairo_surface_flush(surface);
    // The stride is in bytes and may be wider than the pixels need, so the row is found in bytes
    // before the cast to 32-bit pixels. Neither x nor y is checked; both must lie inside the
    // surface.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    // Alpha sits in the top byte. 0x80400000 gives r 64, g 0, b 0, a 128.
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff),
            static_cast<int>(argb >> 24)};
}

int opaquePixels(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    int count = 0;
    for (int y = 0; y < h; ++y) {
        // Counts any alpha above 0, so even the faintest rim pixel is ink and a result of 0 means
        // an untouched canvas.
        for (int x = 0; x < w; ++x) count += pixelAt(surface, x, y).a > 0;
    }
    return count;
}

}  // namespace lesson_test
