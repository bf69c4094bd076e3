#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/java/java_calls.h"

namespace engine {
class RecordingAudioEngine;
class Scene;
class Node;
}  // namespace engine

namespace shell_test {

inline constexpr float kFrame = 1.0f / 60;

// A fresh directory under /tmp, removed with its contents at scope end. Ends with '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& contents) const;

private:
    std::string path_;
};

// Everything the game tells the outside world during a test: log lines,
// audio requests, calls into Java and message boxes.
class Recorder {
public:
    Recorder();
    ~Recorder();

    std::vector<std::string> logLines() const;
    size_t logCount(const std::string& text) const;
    std::vector<std::string> audioLines() const;
    // "CLASS.METHOD SIGNATURE[ ARG]", as the headless host prints them.
    std::vector<std::string> javaCalls() const;
    std::vector<std::string> messageBoxes() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> log_, java_, boxes_;
    engine::RecordingAudioEngine* audio_ = nullptr;
};

// In-process tests of the game on the real engine: the shipped assets, a
// writable directory of the test program's own, a 1024 x 768 surface and a
// clean director with one running scene.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void frames(int count);
    // Steps frames until done() or the timeout (game time still 1/60 s a frame).
    static bool framesUntil(const std::function<bool()>& done, double timeoutSeconds);
    // A touch down and up at a design-space point (surface = design size).
    static void tap(engine::Vec2 design);
    static engine::Scene* runningScene();
    // The running scene's first child of type T, if any.
    template <class T>
    static T* runningScreen();

    engine::Scene* scene = nullptr;
    Recorder recorder;
};

engine::Node* firstChildOfRunningScene();

template <class T>
T* ShellTest::runningScreen() {
    return dynamic_cast<T*>(firstChildOfRunningScene());
}

// The shipped assets.
std::string assetDirectory();

}  // namespace shell_test
