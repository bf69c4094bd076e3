/*
 * Runs widget tests against a live engine without a window system's input. The first call for
 * assets writes plain white PNGs to a temporary directory, and each test then starts the director
 * on a scene that loads from there. Touches are queued in surface pixels and delivered by stepping
 * a frame, so their effects are visible when the helper returns. Log capture spans the fixture's
 * whole life, including set-up and tear-down.
 */
#include "widget_stage.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "game/app/game_state.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/scene/scene.h"

namespace widgets_test {

namespace {

void writePicture(const std::string& path, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Removed when the test program ends.
struct PictureDirectory {
    std::string path;
    PictureDirectory() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/widgets-test-XXXXXX";
        path = std::string(mkdtemp(pattern)) + "/";
        writePicture(path + "button.png", 100, 100);
        writePicture(path + "alertbg.png", 1024, 768);
        writePicture(path + "alert_body.png", 500, 300);
        writePicture(path + "alert_button1.png", 200, 70);
    }
    ~PictureDirectory() { std::filesystem::remove_all(path); }
};

// Design units to surface pixels on a 1024 x 768 surface.
engine::Vec2 pixels(engine::Vec2 design) { return {design.x, 768 - design.y}; }

}  // namespace

const std::string& assetDirectory() {
    // Built on the first call and shared by later ones, so tests must not alter the pictures.
    static PictureDirectory directory;
    return directory.path;
}

void WidgetStage::SetUp() {
    engine::FileSystem::instance().setAssetDirectory(assetDirectory());
    engine::Director& director = engine::Director::instance();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    engine::Scene* scene = engine::Scene::create();
    root_ = engine::Layer::create();
    scene->addChild(root_);
    director.runWithScene(scene);
    // One frame runs before the test body, so touches meet a scene that has already been stepped.
    director.step(kFrame);
}

void WidgetStage::TearDown() {
    engine::Director::instance().end();
    // Drained after end(), so objects left in the pool by the shutdown don't reach the next test.
    engine::AutoreleasePool::instance().drain();
}

void WidgetStage::touchBegan(engine::Vec2 at, int id) {
    // The y axis is flipped on the way: design point (100, 700) is queued as (100, 68).
    engine::Director::instance().queueTouchesBegan({id}, {pixels(at)});
    engine::Director::instance().step(kFrame);
}

void WidgetStage::touchMoved(engine::Vec2 at, int id) {
    engine::Director::instance().queueTouchesMoved({id}, {pixels(at)});
    engine::Director::instance().step(kFrame);
}

void WidgetStage::touchEnded(engine::Vec2 at, int id) {
    engine::Director::instance().queueTouchesEnded({id}, {pixels(at)});
    engine::Director::instance().step(kFrame);
}

void WidgetStage::touchCancelled(engine::Vec2 at, int id) {
    engine::Director::instance().queueTouchesCancelled({id}, {pixels(at)});
    engine::Director::instance().step(kFrame);
}

void WidgetStage::advance(float seconds) {
    // The half-frame margin absorbs float rounding and rounds to the nearest frame: 0.02 s is 1.2
    // frames and runs one. Zero or negative runs none.
    for (float passed = 0; passed + kFrame / 2 < seconds; passed += kFrame) engine::Director::instance().step(kFrame);
}

ScreenProbe* ScreenProbe::create() {
    auto* probe = new ScreenProbe();
    probe->init();
    probe->setTouchEnabled(true);
    probe->autorelease();
    return probe;
}

ScreenProbe::Seen ScreenProbe::now() { return {lessonStrokeMode, lastTouchKind, pageInView}; }

// Adds one entry per callback, however many touches it carries.
void ScreenProbe::touchesBegan(const std::vector<engine::Touch*>&) { began.push_back(now()); }

void ScreenProbe::touchesEnded(const std::vector<engine::Touch*>&) { ended.push_back(now()); }

LogLines::LogLines() {
    // The sink holds this object's address, so the destructor has to remove it.
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogLines::~LogLines() { engine::setLogSink(nullptr); }

bool LogLines::anyContains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Matches the whole line exactly, unlike anyContains.
bool LogLines::hasLine(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& logged : lines_)
        if (logged == line) return true;
    return false;
}

}  // namespace widgets_test
