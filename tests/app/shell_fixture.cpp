/*
 * Runs the engine inside the test process and records what the game sends out. A ShellTest holds a
 * Recorder, which hooks into the log, the Java calls, the message boxes and the audio before
 * SetUp() starts the director with a new scene. Tests then step the frames by hand and read the
 * recorded lines. The writable directory is made once, before the first test, and lasts until the
 * final one is over.
 */
#include "shell_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/scene/scene.h"
#include "engine/system/message_box.h"

namespace shell_test {

TempDir::TempDir() {
    // mkdtemp() replaces the X's in place, so it needs a modifiable string. The slash added
    // afterwards lets write() and other users append a name directly.
    std::string pattern = (std::filesystem::temp_directory_path() / "chalk-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on file system errors; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
    // An existing file is replaced. The temporary stream closes at the end of the statement, so a
    // lookup right after write() reads the new contents.
    std::ofstream(path_ + name, std::ios::binary) << contents;
}

Recorder::Recorder() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(line);
    });
    engine::JavaCalls::setCallObserver([this](const engine::JavaCall& call) {
        std::string line = call.classPath + "." + call.methodName + " " + call.signature;
        if (call.argument) line += " " + *call.argument;
        std::lock_guard<std::mutex> lock(mutex_);
        java_.push_back(line);
    });
    engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(title + ": " + text);
    });
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // A borrowed pointer, taken before the move below leaves `audio` empty.
    audio_ = audio.get();
    engine::AudioEngine::install(std::move(audio));
}

// The hooks hold a pointer to this object, so they must be gone before its members are.
Recorder::~Recorder() {
    engine::setLogSink(nullptr);
    engine::JavaCalls::setCallObserver(nullptr);
    engine::setMessageBoxHandler(nullptr);
    engine::AudioEngine::install(nullptr);
}

std::vector<std::string> Recorder::logLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

// Counts matching lines, not occurrences, and matches substrings: "LanguageID 1" also finds
// "LanguageID 10". logLines() takes the lock, so locking here as well would deadlock.
size_t Recorder::logCount(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : logLines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

std::vector<std::string> Recorder::audioLines() const { return audio_->lines(); }

std::vector<std::string> Recorder::javaCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return java_;
}

std::vector<std::string> Recorder::messageBoxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void Recorder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    java_.clear();
    boxes_.clear();
    audio_->clearLines();
}

std::string assetDirectory() { return std::string(CHALK_ASSETS_DIR) + "/"; }

namespace {

// One writable directory for the whole test program: the settings store is
// read from it once per process.
class WritableDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        directory_ = std::make_unique<TempDir>();
        engine::FileSystem::instance().setWritableDirectory(directory_->path());
    }
    void TearDown() override { directory_.reset(); }

private:
    std::unique_ptr<TempDir> directory_;
};

// Registered during static initialisation, so that it is in place before the tests run. GoogleTest
// owns and deletes the object; the variable is there to make the call happen.
const ::testing::Environment* const writableDirectory =
    ::testing::AddGlobalTestEnvironment(new WritableDirectory);

}  // namespace

void ShellTest::SetUp() {
    engine::FileSystem::instance().setAssetDirectory(assetDirectory());
    engine::Director& director = engine::Director::instance();
    // Ends whatever is still running, so the sizes and the scene below start from a stopped
    // director.
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    scene = engine::Scene::create();
    director.runWithScene(scene);
}

void ShellTest::TearDown() { engine::Director::instance().end(); }

void ShellTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step(kFrame);
}

// The timeout is real time, while each round moves the game on by 1/60 s. done() is asked before
// the clock, so a condition that already holds steps no frame, and success in the last frame
// counts even past the deadline.
bool ShellTest::framesUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frames(1);
        // Gives work on other threads some real time between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ShellTest::tap(engine::Vec2 design) {
    engine::Director& director = engine::Director::instance();
    // Touches measure y from the top, the design from the bottom: (100, 700) becomes (100, 68).
    // The 768 must match the height set in SetUp().
    const engine::Vec2 pixel{design.x, 768 - design.y};
    director.queueTouchesBegan({0}, {pixel});
    frames(1);
    director.queueTouchesEnded({0}, {pixel});
    frames(1);
}

engine::Scene* ShellTest::runningScene() { return engine::Director::instance().runningScene(); }

// Null without a scene or a child. runningScreen() passes that through its cast, which also gives
// null when the first child is of another type.
engine::Node* firstChildOfRunningScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front();
}

}  // namespace shell_test
