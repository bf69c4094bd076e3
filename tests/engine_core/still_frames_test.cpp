// A still screen costs no drawing, and every kind of change is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "engine_fixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::kFrame;

namespace {

class StillFrames : public EngineTest {
protected:
    // Builds a small scene with one thing for each kind of change the tests make. Nothing is
    // stepped here, so the first frame of each test is the one that draws the new scene.
    void SetUp() override {
        EngineTest::SetUp();
        layer = ColorLayer::create(Color4B{20, 40, 60, 255});
        scene->addChild(layer);
        sprite = Sprite::createEmpty();
        sprite->setContentSize({100, 80});
        layer->addChild(sprite, 1);
        label = TextLabel::create("3", "Arial", 30);
        layer->addChild(label, 2);
        canvas = RenderTexture::create(64, 64);
        layer->addChild(canvas, 3);
        // The game polls every frame on every screen; polling alone changes nothing.
        probe = addProbeTicking();
    }

    engine_test::Probe* addProbeTicking() {
        engine_test::Probe* p = addProbe();
        p->schedule(&engine_test::Probe::tick);
        return p;
    }

    // Lazy frames drawn out of `count`.
    static int drawnOf(int count) {
        // Steps the same amount of time whether or not a frame is drawn, so timers and actions run
        // on while the count stays at zero.
        int drawn = 0;
        for (int i = 0; i < count; ++i) drawn += Director::instance().stepDrawingIfChanged(kFrame) ? 1 : 0;
        return drawn;
    }

public:
    // Public because the changes below are lambdas that reach these through a StillFrames&. A test
    // body's class derives from the fixture, and C++ does not let it use protected members through
    // a plain reference to the base.
    ColorLayer* layer = nullptr;
    Sprite* sprite = nullptr;
    TextLabel* label = nullptr;
    RenderTexture* canvas = nullptr;
    engine_test::Probe* probe = nullptr;
};

TEST_F(StillFrames, AStillScreenIsDrawnOnceAndThenNotAgain) {
    EXPECT_EQ(drawnOf(1), 1);
    EXPECT_EQ(drawnOf(120), 0);
    // The game's time still goes on: its per-frame timer ran (the first frame only starts its clock).
    EXPECT_EQ(probe->ticks.size(), 120u);
}

TEST_F(StillFrames, EveryChangeATimerMakesIsDrawnOnce) {
    struct Change {
        const char* what;
        std::function<void(StillFrames&)> make;
    };
    const Change changes[] = {
        {"position", [](StillFrames& t) { t.sprite->setPosition(5, 6); }},
        {"scale", [](StillFrames& t) { t.sprite->setScale(2); }},
        {"rotation", [](StillFrames& t) { t.sprite->setRotation(30); }},
        {"anchor", [](StillFrames& t) { t.sprite->setAnchorPoint({0, 0}); }},
        {"size", [](StillFrames& t) { t.sprite->setContentSize({10, 10}); }},
        {"hidden", [](StillFrames& t) { t.sprite->setVisible(false); }},
        {"opacity", [](StillFrames& t) { t.layer->setOpacity(100); }},
        {"colour", [](StillFrames& t) { t.layer->setColor({1, 2, 3}); }},
        {"flip", [](StillFrames& t) { t.sprite->setFlippedX(true); }},
        {"texture rect", [](StillFrames& t) { t.sprite->setTextureRect(Rect(0, 0, 4, 4)); }},
        {"text", [](StillFrames& t) { t.label->setText("4"); }},
        {"font size", [](StillFrames& t) { t.label->setFontSize(31); }},
        {"z order", [](StillFrames& t) { t.layer->reorderChild(t.sprite, 9); }},
        {"new child", [](StillFrames& t) { t.layer->addChild(Sprite::createEmpty()); }},
        {"removed child", [](StillFrames& t) { t.label->removeFromParent(); }},
        {"drawn into a render texture", [](StillFrames& t) { t.canvas->clear({1, 0, 0, 1}); }},
        {"a frame of a new size", [](StillFrames&) { Director::instance().setFrameSize(800, 600); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The framework has already run SetUp once, so a case first takes that scene down and then
        // builds its own. No change carries over into the next case, and the last scene is left
        // for the framework's own TearDown.
        TearDown();
        SetUp();
        // The first frame draws the new scene and starts the timer's clock; the second leaves the
        // screen still. The hook is set after them, so the change falls in the next frame's tick
        // and has to be drawn in that same frame.
        drawnOf(2);
        bool done = false;
        probe->onTick = [&] {
            // The timer goes on ticking through the 30 frames below. Without the flag a case such
            // as "new child" would add a sprite on each tick, and those frames would not be still.
            if (!done) change.make(*this);
            done = true;
        };
        EXPECT_EQ(drawnOf(1), 1);
        EXPECT_EQ(drawnOf(30), 0);
    }
}

TEST_F(StillFrames, ARunningActionDrawsEveryFrame) {
    drawnOf(2);
    // Half a second is 30 frames of 1/60 s, so after 1 + 20 = 21 frames the sprite is still
    // moving. Counting past the 30th would take in frames with nothing to draw.
    sprite->runAction(MoveBy::create(0.5f, {100, 0}));
    drawnOf(1);
    EXPECT_EQ(drawnOf(20), 20);
    EXPECT_TRUE(Director::instance().isLive());
}

TEST_F(StillFrames, NothingIsLiveOnceTimersActionsAndTouchesAreDone) {
    // The fixture's per-frame timer would keep the director live by itself, so it goes first.
    probe->unschedule(&engine_test::Probe::tick);
    drawnOf(2);
    EXPECT_FALSE(Director::instance().isLive());
    // Each of these makes the game want frames again.
    sprite->runAction(DelayTime::create(0.1f));
    EXPECT_TRUE(Director::instance().isLive());
    // The delay of 0.1 s takes about 6 frames; 10 leave room for the action to start and be
    // cleared away.
    drawnOf(10);
    EXPECT_FALSE(Director::instance().isLive());
    probe->scheduleOnce(&engine_test::Probe::once, 0.2f);
    EXPECT_TRUE(Director::instance().isLive());
    // Likewise 0.2 s is about 12 frames, and 20 are run.
    drawnOf(20);
    EXPECT_FALSE(Director::instance().isLive());
    // The touch is only queued here. Waiting input must count as live before a frame has delivered
    // it, or no frame would be asked for to do so.
    Director::instance().queueTouchesBegan({0}, {Vec2{10, 10}});
    EXPECT_TRUE(Director::instance().isLive());
    drawnOf(1);
    // A finger held down stays live until it is lifted.
    EXPECT_TRUE(Director::instance().isLive());
    Director::instance().queueTouchesEnded({0}, {Vec2{10, 10}});
    drawnOf(1);
    EXPECT_FALSE(Director::instance().isLive());
}

}  // namespace
