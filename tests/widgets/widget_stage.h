#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace widgets_test {

// The pictures the widgets load, written once per test program:
// "button.png" 100 x 100, "alertbg.png", "alert_body.png" 500 x 300 and
// "alert_button1.png" 200 x 70.
const std::string& assetDirectory();

// Engine log lines, captured for the life of the object.
class LogLines {
public:
    LogLines();
    ~LogLines();
    bool anyContains(const std::string& text) const;
    bool hasLine(const std::string& line) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A running scene with one full-window layer to put widgets on, fed with
// touches through the director as the host feeds them (surface pixels,
// origin top left, on the default 1024 x 768 surface), one frame per phase.
class WidgetStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    engine::Layer* root() const { return root_; }
    // What the widgets logged during the test.
    const LogLines& log() const { return log_; }

    // Each queues one phase at a design-space point and runs one frame.
    void touchBegan(engine::Vec2 at, int id = 1);
    void touchMoved(engine::Vec2 at, int id = 1);
    void touchEnded(engine::Vec2 at, int id = 1);
    void touchCancelled(engine::Vec2 at, int id = 1);
    // Runs frames of kFrame until `seconds` have passed.
    void advance(float seconds);

private:
    LogLines log_;
    engine::Layer* root_ = nullptr;
};

// Stands for a screen's own multi-touch handlers: notes the shared globals
// as the screen sees them when each touch begins and ends.
class ScreenProbe : public engine::Layer {
public:
    static ScreenProbe* create();

    struct Seen {
        int lessonStrokeMode;
        int lastTouchKind;
        int pageInView;
    };
    std::vector<Seen> began, ended;

    void touchesBegan(const std::vector<engine::Touch*>&) override;
    void touchesEnded(const std::vector<engine::Touch*>&) override;

private:
    static Seen now();
};

}  // namespace widgets_test
