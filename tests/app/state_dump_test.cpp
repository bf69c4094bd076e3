/*
 * Checks the text that chalk::dumpState() writes about the game's global state and the running
 * screen. One test sets globals and looks for their lines; the other puts a screen with two known
 * checkpoints into the fixture's scene and expects them as the last line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/drawing/checkpoint_holder.h"
#include "game/app/game_state.h"
#include "engine/base/point_array.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "jni/entry_points.h"
#include "shell_fixture.h"

namespace {

using StateDumpTest = shell_test::ShellTest;

// A screen with checkpoints left to trace, as the lesson and the race are.
class TracingScreen : public engine::Layer, public CheckpointHolder {
public:
    TracingScreen() : points_(engine::PointArray::createOwned(1000)) {}
    ~TracingScreen() override { points_->release(); }
    const engine::PointArray* remainingCheckpoints() const override { return points_; }
    engine::PointArray* points() { return points_; }

private:
    engine::PointArray* points_;
};

std::string dump() {
    std::ostringstream out;
    chalk::dumpState(out);
    return out.str();
}

TEST_F(StateDumpTest, ValuesAreShownAsTheyStand) {
    lessonPicture = 4;
    pagedLayerWindowSize = {1024, 768};
    languagePopup = nullptr;
    const std::string text = dump();
    // The newline belongs to the pattern, so a value such as 40 would not pass for 4.
    EXPECT_NE(text.find("state: object_check=4\n"), std::string::npos);
    EXPECT_NE(text.find("state: s=1024x768\n"), std::string::npos);
    EXPECT_NE(text.find("state: lang=0\n"), std::string::npos);
    EXPECT_EQ(text.find("checkpoints:"), std::string::npos) << "no screen with checkpoints runs";
    // The globals outlive the test, so they are put back. The checks above are EXPECTs, which let
    // a failing test get this far.
    lessonPicture = 0;
    pagedLayerWindowSize = {};
}

TEST_F(StateDumpTest, TheRunningScreensRemainingCheckpointsCloseTheDump) {
    auto* screen = new TracingScreen();
    screen->init();
    screen->points()->add({215.52f, 300});
    screen->points()->add({863.49f, 568.58f});
    scene->addChild(screen);
    // The test gives up its own reference only after the scene has taken the screen in.
    screen->release();
    const std::string text = dump();
    const std::string expected = "checkpoints: 215.52,300 863.49,568.58\n";
    // The expected line has 38 characters. With a shorter dump the subtraction below would wrap
    // around and substr() would throw.
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

}  // namespace
