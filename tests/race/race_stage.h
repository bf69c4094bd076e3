#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/design_touches.h"
#include "engine/base/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

class RaceScreen;

namespace engine {
class RecordingAudioEngine;
class Sprite;
}  // namespace engine

// The real race screen driven in this process: the director on a 1024 x 768
// surface with the shipped assets, a recording audio engine, a writable
// directory of the program's own (the settings store opens its file once),
// and touches in design units.
namespace race_test {

using test_support::kFrame;
// The countdown hands over to the children this long after the screen opens.
inline constexpr double kRaceStartSeconds = 5.0;

class RaceStage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a race on `picture` (the screen moves the counter on by one) and
    // runs its first frame, which starts its clocks.
    RaceScreen* openRace(int picture);
    // Runs frames until the countdown has let the children in.
    void startRace();

    static void frames(int count);
    // Frames until `seconds` have passed since the race opened.
    void until(double seconds);
    double raceTime() const;

    // Touches in design units, each delivered in a frame of its own.
    static void down(engine::Vec2 at, int id = 0);
    static void move(engine::Vec2 at, int id = 0);
    static void up(engine::Vec2 at, int id = 0);
    static void cancel(engine::Vec2 at, int id = 0);
    static void back();
    static void tap(engine::Vec2 at, int id = 0);
    // Down, `steps` moves along the line, and up unless `lift` is false.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps, int id = 0, bool lift = true);

    // Drags player 1's or player 2's knob home and lets the 0.1 s move end.
    static void finishPlayer(int player);

    static RaceScreen* runningRace();
    static std::string runningScreen();

    std::string writableFile(const std::string& name) const;
    const std::vector<std::string>& audioLines() const;
    int effectCount(const std::string& file) const;
    void clearAudio();
    const std::vector<std::string>& logLines() const { return logs_; }
    int logCount(const std::string& line) const;
    void clearLogs() { logs_.clear(); }

    RaceScreen* race = nullptr;

private:
    engine::RecordingAudioEngine* audio_ = nullptr;
    std::vector<std::string> logs_;
    double openedAt_ = 0;
};

std::string effectLine(const std::string& file);
// The asset name a sprite's picture came from.
std::string pictureOf(const engine::Sprite* sprite);

// A premultiplied pixel of a cairo image surface, row 0 at the top.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p);
Pixel pixelAt(cairo_surface_t* surface, int x, int y);
// Pixels with some alpha inside a box of the surface (rows from the top).
int opaquePixelsIn(cairo_surface_t* surface, int x, int y, int width, int height);

// Writes the last drawn frame where a person can look at it:
// <build>/race_screens/<name>.png. Returns the path.
std::string saveFrame(const std::string& name);

}  // namespace race_test
