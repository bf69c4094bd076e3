/*
 * Puts the race screen under a test's control: it resets the program's shared state, opens a race,
 * steps its frames, feeds it touches and reads back sounds, log lines and pixels. SetUp must come
 * before openRace, as it installs the recording audio engine and the log sink that the counting
 * helpers read. openRace sets the zero point for raceTime, which until and startRace measure from.
 */
#include "race/race_stage.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "support/design_touches.h"
#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace race_test {

namespace {

// One writable directory for the whole program, as the settings store reads
// its file from the first one it sees.
class WritableDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp replaces the six X's in the buffer itself, so path_ is copied only after the
        // call has put the real name there.
        std::string pattern = (std::filesystem::temp_directory_path() / "race_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
        engine::FileSystem::instance().setWritableDirectory(path_);
    }
    void TearDown() override {
        if (!std::getenv("CHALK_KEEP_TEST_FILES")) std::filesystem::remove_all(path_);
    }

private:
    std::string path_;
};

// Registers the environment during static initialisation, ahead of the test run; googletest takes
// ownership, so nothing here deletes it.
const ::testing::Environment* const writableDirectory = ::testing::AddGlobalTestEnvironment(new WritableDirectory);

// Every photograph an earlier test left, so that each test starts as a fresh install.
void removePhotographs() {
    const std::filesystem::path directory = engine::FileSystem::instance().writableDirectory();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        if (entry.path().filename().string().starts_with("Photo_click_")) std::filesystem::remove_all(entry.path());
    }
}

}  // namespace

void RaceStage::SetUp() {
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    engine::FileSystem::instance().setAssetDirectory(std::string(CHALK_SOURCE_DIR) + "/assets");
    engine::TextureCache::instance().removeAll();
    engine::seedRandom(7);
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before the move below empties the unique_ptr; audio_ only borrows the engine and is
    // good until another one is installed.
    audio_ = audio.get();
    engine::AudioEngine::install(std::move(audio));
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    removePhotographs();
    engine::SettingsStore::instance().setInt(kPhotoMain1, 0);
    engine::SettingsStore::instance().flush();
    musicOn = 1;
    racePicture = 0;
    racePlayer2Score = 0;
    racePlayer1Score = 0;
    bannerSpacePercent.store(100);
    bannerSpacePending.store(false);
}

// Ends the director first, while the audio engine and log sink are still installed. The sink goes
// next, so later lines can't reach logs_.
void RaceStage::TearDown() {
    engine::Director::instance().end();
    engine::setLogSink(nullptr);
    engine::AudioEngine::install(nullptr);
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    musicOn = 1;
    racePicture = 0;
}

RaceScreen* RaceStage::openRace(int picture) {
    racePicture = picture - 1;
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = RaceScreen::scene();
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    frames(1);
    // Read after the first frame, so raceTime() starts at 0 together with the screen's own clocks.
    openedAt_ = director.time();
    race = runningRace();
    return race;
}

void RaceStage::startRace() { until(kRaceStartSeconds + 0.1); }

void RaceStage::frames(int count) { test_support::frames(count); }

double RaceStage::raceTime() const { return engine::Director::instance().time() - openedAt_; }

// Times count from the opening, not from the call: until(1.5) and then until(5.1) runs about 3.6 s
// more, and a time already past runs nothing. The half frame absorbs rounding, so a clock a hair
// short of the target doesn't cost an extra frame.
void RaceStage::until(double seconds) {
    while (raceTime() + kFrame / 2 < seconds) frames(1);
}

void RaceStage::down(engine::Vec2 at, int id) { test_support::down(at, id); }

void RaceStage::move(engine::Vec2 at, int id) { test_support::move(at, id); }

void RaceStage::up(engine::Vec2 at, int id) { test_support::up(at, id); }

void RaceStage::cancel(engine::Vec2 at, int id) { test_support::cancel(at, id); }

void RaceStage::back() { test_support::back(); }

void RaceStage::tap(engine::Vec2 at, int id) {
    down(at, id);
    up(at, id);
}

void RaceStage::drag(engine::Vec2 from, engine::Vec2 to, int steps, int id, bool lift) {
    down(from, id);
    // Counts from 1, so the last move, at t = 1, lands on `to`. From x 156 to 210 in 6 steps the
    // moves go to 165, 174 and on by 9.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
    }
    if (lift) up(to, id);
}

void RaceStage::finishPlayer(int player) {
    if (player == 0) {
        drag({156, 690}, {210, 690}, 6);
    } else {
        drag({822, 690}, {760, 690}, 6);
    }
    // The knob's 0.1 s move home ends in the photograph.
    frames(8);
}

// Null when no scene runs, the scene is empty or its first child is another kind of screen.
RaceScreen* RaceStage::runningRace() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<RaceScreen*>(scene->children().front());
}

std::string RaceStage::runningScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->className();
}

std::string RaceStage::writableFile(const std::string& name) const {
    return engine::FileSystem::instance().writableDirectory() + name;
}

const std::vector<std::string>& RaceStage::audioLines() const { return audio_->lines(); }

int RaceStage::effectCount(const std::string& file) const {
    return static_cast<int>(std::count(audio_->lines().begin(), audio_->lines().end(), effectLine(file)));
}

void RaceStage::clearAudio() { audio_->clearLines(); }

int RaceStage::logCount(const std::string& line) const {
    return static_cast<int>(std::count(logs_.begin(), logs_.end(), line));
}

std::string effectLine(const std::string& file) { return "audio: effect \"" + file + "\""; }

std::string pictureOf(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture()) return "";
    return std::filesystem::path(sprite->texture()->path()).filename().string();
}

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Cairo needs the flush before its memory is read directly. The stride is in bytes, so the row is
// found with a byte pointer and then read as 32-bit words, alpha in the top byte: 0xff204060 gives
// r 32, g 64, b 96, a 255. The caller keeps x and y inside a 32-bit image surface.
Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff),
            static_cast<int>(argb >> 24)};
}

// The box leaves out x + width and y + height and must lie within the surface; a zero width or
// height gives 0.
int opaquePixelsIn(cairo_surface_t* surface, int x, int y, int width, int height) {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) count += pixelAt(surface, column, row).a > 0;
    }
    return count;
}

std::string saveFrame(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::path(CHALK_BINARY_DIR) / "race_screens";
    std::filesystem::create_directories(directory);
    const std::string path = (directory / (name + ".png")).string();
    cairo_surface_write_to_png(engine::Director::instance().frameSurface(), path.c_str());
    return path;
}

}  // namespace race_test
