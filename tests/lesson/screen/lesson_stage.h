#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/design_touches.h"
#include "engine/base/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

class LessonScreen;

namespace engine {
class Node;
class RecordingAudioEngine;
class Scene;
}  // namespace engine

// The real game's screens driven in process: the director with the game's
// assets, a writable directory of the test's own, and touches in design units.
namespace lesson_test {

using test_support::kFrame;

class LessonStage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the lesson screen on `picture` and one frame, so its clock starts.
    LessonScreen* openLesson(int picture);
    // Runs `scene` in place of whatever runs, without a transition.
    void show(engine::Scene* scene);

    static void frames(int count);
    // Frames until `seconds` more have passed (rounded to whole frames).
    static void advance(float seconds);

    // One finger in design units (origin lower left); each call takes a frame.
    static void down(engine::Vec2 at, int id = 0);
    static void move(engine::Vec2 at, int id = 0);
    static void up(engine::Vec2 at, int id = 0);
    static void cancel(engine::Vec2 at, int id = 0);
    static void back();
    // Down at `from`, `steps` moves along the line, up at `to`.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    static void tap(engine::Vec2 at);

    // The running scene's first layer of class `name`, or null.
    static engine::Node* runningLayer(const std::string& name);
    static std::string runningScreen();

    std::string writableFile(const std::string& name) const { return writable_ + "/" + name; }

    // What the game asked of the audio engine, as lines such as
    // `audio: effect "OTHER BUTTON.mp3"`; and how often one effect was played.
    const std::vector<std::string>& audioLines() const;
    int effectCount(const std::string& file) const;
    void clearAudio();

    // Log lines the game wrote during the test, and how often one appeared.
    const std::vector<std::string>& logLines() const { return logs_; }
    int logCount(const std::string& line) const;

    // Lifts a finger on the canvas, which offers Next, and taps Next.
    static void pressNext();

private:
    std::string writable_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    std::vector<std::string> logs_;
};

// A premultiplied pixel of a cairo surface, row 0 at the top.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p);
Pixel pixelAt(cairo_surface_t* surface, int x, int y);
int opaquePixels(cairo_surface_t* surface);

}  // namespace lesson_test
