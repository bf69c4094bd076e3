/*
 * These tests check how the Director turns queued input, scene changes and drawing into frames.
 * Input and scene replacements are queued first and take effect when the fixture's frames() runs
 * the loop, so many tests look at the state both before and after a frame. InputLayer records what
 * reaches a layer, Probe shows ticks and destruction, and pixelAt reads the finished picture.
 * Surface pixels count down from the top left, while design units count up from the lower left of
 * a 1024 by 768 space.
 */
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/actions/actions.h"
#include "engine_fixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Probe;

namespace {

// Counts back keys and records the touch locations it is given.
class InputLayer : public Layer {
public:
    // The layer is handed to the autorelease pool, so the caller does not own it; the tests add it
    // to a scene to keep it in use.
    static InputLayer* create() {
        auto* layer = new InputLayer;
        layer->init();
        layer->autorelease();
        return layer;
    }
    // The count goes up before the callback runs, so a handler that changes other layers has
    // already been counted itself. An unset callback is skipped.
    void backKeyPressed() override {
        ++backKeys;
        if (onBack) onBack();
    }
    void touchesBegan(const std::vector<Touch*>& touches) override { record(touches); }
    void touchesMoved(const std::vector<Touch*>& touches) override { record(touches); }
    void touchesEnded(const std::vector<Touch*>& touches) override { record(touches); }
    // Began, moved and ended all append to the same list. A test therefore tells the phases apart
    // by their position, and the size of the list is the number of touches delivered in all phases
    // together.
    void record(const std::vector<Touch*>& touches) {
        for (Touch* touch : touches) locations.push_back(touch->location());
    }

    int backKeys = 0;
    std::vector<Vec2> locations;
    std::function<void()> onBack;
};

Scene* sceneWith(Node* child) {
    Scene* scene = Scene::create();
    scene->addChild(child);
    return scene;
}

// The frame surface's pixel as 0xAARRGGBB (premultiplied).
uint32_t pixelAt(int x, int y) {
    // Cairo must finish pending drawing before its memory is read directly. Row 0 is the top of
    // the picture, the stride is in bytes, and the coordinates are not checked against the surface
    // size.
    cairo_surface_t* frame = Director::instance().frameSurface();
    cairo_surface_flush(frame);
    const unsigned char* row = cairo_image_surface_get_data(frame) + y * cairo_image_surface_get_stride(frame);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

int redOf(uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xff); }
int greenOf(uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xff); }

}  // namespace

class DirectorTest : public EngineTest {};

// Enabling is tried both after and before the layer joins the scene, since each way could register
// it a second time. Two calls must still give one delivery per key, and a later disable must undo
// an enable.
TEST_F(DirectorTest, BackKeyReachesEachEnablingLayerOnce) {
    InputLayer* twice = InputLayer::create();
    InputLayer* once = InputLayer::create();
    InputLayer* switchedOff = InputLayer::create();
    InputLayer* never = InputLayer::create();
    for (InputLayer* layer : {twice, once, switchedOff, never}) scene->addChild(layer);
    twice->setBackKeyEnabled(true);
    twice->setBackKeyEnabled(true);
    once->setBackKeyEnabled(true);
    switchedOff->setBackKeyEnabled(true);
    switchedOff->setBackKeyEnabled(false);
    InputLayer* enabledBeforeEntering = InputLayer::create();
    enabledBeforeEntering->setBackKeyEnabled(true);
    enabledBeforeEntering->setBackKeyEnabled(true);
    scene->addChild(enabledBeforeEntering);

    Director::instance().queueBackKey();
    EXPECT_EQ(once->backKeys, 0);  // delivered with the next frame
    frames(1);
    EXPECT_EQ(twice->backKeys, 1);
    EXPECT_EQ(once->backKeys, 1);
    EXPECT_EQ(enabledBeforeEntering->backKeys, 1);
    EXPECT_EQ(switchedOff->backKeys, 0);
    EXPECT_EQ(never->backKeys, 0);

    // A layer leaving the scene stops getting it.
    once->removeFromParent();
    // Only `twice` is read after this, because the scene may have held the last reference to the
    // removed layer.
    Director::instance().queueBackKey();
    frames(1);
    EXPECT_EQ(twice->backKeys, 2);
}

TEST_F(DirectorTest, ALayerSwitchedOffByAnEarlierBackKeyHandlerMissesIt) {
    InputLayer* first = InputLayer::create();
    InputLayer* second = InputLayer::create();
    scene->addChild(first);
    scene->addChild(second);
    first->setBackKeyEnabled(true);
    second->setBackKeyEnabled(true);
    // Both layers are enabled when the key is queued, and the first switches the second off during
    // delivery. This holds only if the enabled state is looked at again before each layer is
    // called, not just once at the start.
    first->onBack = [second] { second->setBackKeyEnabled(false); };
    Director::instance().queueBackKey();
    frames(1);
    EXPECT_EQ(first->backKeys, 1);
    EXPECT_EQ(second->backKeys, 0);
}

TEST_F(DirectorTest, TouchesArriveInDesignUnitsFromTheLowerLeft) {
    struct Case {
        int surfaceWidth, surfaceHeight;
        Vec2 pixel, design;
    };
    // Each axis scales separately and y is flipped. On a 2048x600 surface, pixel (1024, 150) gives
    // x = 1024 * 1024 / 2048 = 512 and y = 768 - 150 * 768 / 600 = 576.
    const std::vector<Case> cases = {
        {1024, 768, {0, 0}, {0, 768}},
        {1024, 768, {1024, 768}, {1024, 0}},
        {1024, 768, {100, 700}, {100, 68}},
        {2048, 600, {1024, 150}, {512, 576}},
        {2048, 600, {2048, 0}, {1024, 768}},
        {800, 1280, {200, 320}, {256, 576}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surfaceWidth << "x" << c.surfaceHeight);
        SetUp();
        Director::instance().setFrameSize(c.surfaceWidth, c.surfaceHeight);
        InputLayer* layer = InputLayer::create();
        scene->addChild(layer);
        layer->setTouchEnabled(true);
        // The window size is given in design units, so it stays the same whatever the surface
        // measures.
        EXPECT_EQ(Director::instance().windowSize(), Size(1024, 768));
        // The touch begins and ends within one frame, and both events must still arrive, hence two
        // locations below.
        Director::instance().queueTouchesBegan({7}, {c.pixel});
        Director::instance().queueTouchesEnded({7}, {c.pixel});
        frames(1);
        ASSERT_EQ(layer->locations.size(), 2u);
        EXPECT_NEAR(layer->locations[0].x, c.design.x, 1e-3);
        EXPECT_NEAR(layer->locations[0].y, c.design.y, 1e-3);
    }
}

TEST_F(DirectorTest, TouchKeepsItsStartAndPreviousLocations) {
    Director::instance().setFrameSize(512, 384);
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    std::vector<Touch*> seen;
    // Two moves of the same finger in one frame are delivered separately instead of being merged
    // into the last one, which makes three records with the start.
    Director::instance().queueTouchesBegan({0}, {{10, 10}});
    Director::instance().queueTouchesMoved({0}, {{20, 30}});
    Director::instance().queueTouchesMoved({0}, {{40, 50}});
    frames(1);
    ASSERT_EQ(layer->locations.size(), 3u);
    // The surface is half the design size, so pixel (40, 50) doubles to (80, 100), and the flip
    // makes y 768 - 100 = 668.
    EXPECT_EQ(layer->locations[2], Vec2(80, 668));
    // Moves for a finger that is not down are dropped.
    Director::instance().queueTouchesMoved({5}, {{1, 1}});
    frames(1);
    EXPECT_EQ(layer->locations.size(), 3u);
}

// The two axes stretch by different factors, 2 across and 600 / 768 down. The 512x384 layer
// therefore covers 1024x300 pixels, in rows 300 to 599 and columns 0 to 1023.
TEST_F(DirectorTest, TheFrameStretchesTheDesignSpaceOverTheSurface) {
    Director::instance().setFrameSize(2048, 600);
    // The lower-left quarter of the design space, in red.
    scene->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}, 512, 384));
    frames(1);
    cairo_surface_t* frame = Director::instance().frameSurface();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(frame), 2048);
    EXPECT_EQ(cairo_image_surface_get_height(frame), 600);
    // Two samples lie inside the red area, one of them close to its upper right corner. The other
    // two lie just to the right of it and just above it, so a wrong scale or a missing flip
    // changes at least one.
    EXPECT_EQ(pixelAt(10, 590), 0xffff0000u);
    EXPECT_EQ(pixelAt(1020, 302), 0xffff0000u);
    EXPECT_EQ(pixelAt(1030, 590), 0xff000000u);
    EXPECT_EQ(pixelAt(10, 290), 0xff000000u);
}

// Pictures are made for the design size: a larger surface is drawn at the
// design size (sprites copied one to one, the same cost in any window) and
// scaled up when shown; a smaller one is drawn at its own size.
TEST_F(DirectorTest, AFrameLargerThanTheDesignIsDrawnAtTheDesignSizeAndShownAtTheSurfaceSize) {
    struct Case {
        int surfaceWidth, surfaceHeight, drawnWidth, drawnHeight;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 1024, 768}, {3840, 2160, 1024, 768}, {1440, 1080, 1024, 768}, {800, 600, 800, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surfaceWidth << "x" << c.surfaceHeight);
        SetUp();
        Director::instance().setFrameSize(c.surfaceWidth, c.surfaceHeight);
        // The lower-left quarter of the design space, in red.
        scene->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}, 512, 384));
        frames(1);
        // drawnFrame is the surface the scene was painted on, while frameSurface has the size of
        // the window. For 1920x1080 they differ; for 800x600 both are 800x600.
        cairo_surface_t* drawn = Director::instance().drawnFrame();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(drawn), c.drawnWidth);
        EXPECT_EQ(cairo_image_surface_get_height(drawn), c.drawnHeight);
        cairo_surface_t* frame = Director::instance().frameSurface();
        EXPECT_EQ(cairo_image_surface_get_width(frame), c.surfaceWidth);
        EXPECT_EQ(cairo_image_surface_get_height(frame), c.surfaceHeight);
        // The samples keep four pixels away from the colour edges, where scaling may blend. At
        // 1920x1080 the red area is x below 960 and y from 540 down, so (956, 544) is red and
        // (964, 1076) is black.
        const int w = c.surfaceWidth, h = c.surfaceHeight;
        EXPECT_EQ(pixelAt(4, h - 4), 0xffff0000u);
        EXPECT_EQ(pixelAt(w / 2 - 4, h / 2 + 4), 0xffff0000u);
        EXPECT_EQ(pixelAt(w / 2 + 4, h - 4), 0xff000000u);
        EXPECT_EQ(pixelAt(4, h / 2 - 4), 0xff000000u);
        EXPECT_EQ(pixelAt(w - 1, 0), 0xff000000u);
    }
}

TEST_F(DirectorTest, ReplacementTakesEffectNextFrameAndTheOldSceneDiesWithItsTimersAndActions) {
    // The flag lives in the test and not in the probe, because the probe no longer exists when the
    // result is read. `old` must not be touched after the frame that swaps the scenes.
    bool destroyed = false;
    Probe* old = addProbe(&destroyed);
    old->schedule(&Probe::tick);
    // An endless action and a running timer both refer to the probe, so it can only be destroyed
    // if the scene change drops them too.
    old->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(3);
    Probe* fresh = Probe::create();
    fresh->schedule(&Probe::tick);
    Scene* next = sceneWith(fresh);
    Director::instance().replaceScene(next);
    // Until the next frame the old scene is still the running one, and the new scene's nodes have
    // not entered.
    EXPECT_EQ(Director::instance().runningScene(), scene);
    EXPECT_TRUE(old->isRunning());
    EXPECT_FALSE(fresh->isRunning());
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(fresh->isRunning());
    frames(3);
    EXPECT_EQ(fresh->ticks.size(), 3u);  // the first frame of the new scene started its clock
}

// The first scene is dropped without ever having run. Its probe's flag proves that it was released
// and not merely passed over.
TEST_F(DirectorTest, ASecondReplacementBeforeTheFrameWins) {
    bool firstDestroyed = false;
    Scene* first = sceneWith(Probe::create(&firstDestroyed));
    Probe* secondProbe = Probe::create();
    Scene* second = sceneWith(secondProbe);
    Director::instance().replaceScene(first);
    Director::instance().replaceScene(second);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), second);
    EXPECT_TRUE(firstDestroyed);
}

// The fade lasts one second, which is 60 frames here. The old scene darkens over the first 30 and
// the new one brightens over the last 30, so after 15 frames the white shows at 255 * 0.5, about
// 128.
TEST_F(DirectorTest, FadeKeepsBothScenesUntilItEndsAndDarkensThroughBlack) {
    scene->addChild(ColorLayer::create(Color4B{255, 255, 255, 255}));
    bool oldDestroyed = false;
    Probe* oldProbe = addProbe(&oldDestroyed);
    oldProbe->schedule(&Probe::tick);
    frames(1);
    InputLayer* incoming = InputLayer::create();
    incoming->setTouchEnabled(true);
    incoming->setBackKeyEnabled(true);
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}));
    next->addChild(incoming);
    Director::instance().replaceSceneWithFade(next, 1.0f);
    // Asking for the fade changes nothing on screen until a frame runs.
    EXPECT_EQ(greenOf(pixelAt(512, 384)), 255);

    frames(1);  // the fade starts: the new scene enters at once
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_TRUE(oldProbe->isRunning());
    frames(14);  // a quarter through: the old scene at half brightness
    // Green is measured because only the white scene has any. A value near 128 must therefore come
    // from the old scene, not from the red one.
    EXPECT_NEAR(greenOf(pixelAt(512, 384)), 128, 2);
    // No touches and no back key while it fades.
    Director::instance().queueTouchesBegan({1}, {{5, 5}});
    Director::instance().queueTouchesEnded({1}, {{5, 5}});
    Director::instance().queueBackKey();
    frames(15);  // half-way: black
    EXPECT_EQ(pixelAt(512, 384), 0xff000000u);
    frames(15);  // three quarters: the new scene at half brightness
    EXPECT_NEAR(redOf(pixelAt(512, 384)), 128, 2);
    EXPECT_EQ(greenOf(pixelAt(512, 384)), 0);
    EXPECT_FALSE(oldDestroyed);
    // By now 45 frames of the fade have run, so the bound of 44 allows for one missed tick. The
    // count is taken here because the probe is destroyed in the next 15 frames.
    size_t ticksDuringFade = oldProbe->ticks.size();
    EXPECT_GE(ticksDuringFade, 44u);  // the old scene kept running
    frames(15);
    EXPECT_TRUE(oldDestroyed);
    EXPECT_EQ(pixelAt(512, 384), 0xffff0000u);
    // Input queued during the fade is thrown away, not held back: it does not turn up even after
    // the fade has ended. A stopped loop behaves differently and keeps its back key.
    EXPECT_TRUE(incoming->locations.empty());
    EXPECT_EQ(incoming->backKeys, 0);

    // The same finger id and the back key work again at once, so the discarded input left nothing
    // behind that blocks them.
    Director::instance().queueTouchesBegan({1}, {{5, 5}});
    Director::instance().queueBackKey();
    frames(1);
    EXPECT_EQ(incoming->locations.size(), 1u);
    EXPECT_EQ(incoming->backKeys, 1);
}

// The first frame starts the probe's clock and the second gives the first tick. While the loop is
// stopped, neither the frame count nor the ticks move. After the restart one frame gives exactly
// one more tick, with no catching up for the ten skipped frames.
TEST_F(DirectorTest, StoppedLoopRunsNothingAndKeepsInputForLater) {
    Probe* probe = addProbe();
    probe->schedule(&Probe::tick);
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    layer->setBackKeyEnabled(true);
    frames(2);
    Director::instance().stopAnimation();
    Director::instance().queueBackKey();
    unsigned long before = Director::instance().frameCount();
    frames(10);
    EXPECT_EQ(Director::instance().frameCount(), before);
    EXPECT_EQ(probe->ticks.size(), 1u);
    EXPECT_EQ(layer->backKeys, 0);
    Director::instance().startAnimation();
    frames(1);
    EXPECT_EQ(probe->ticks.size(), 2u);
    EXPECT_EQ(layer->backKeys, 1);
}

TEST_F(DirectorTest, ReinitGraphicsKeepsTheSceneAndDrawsAgain) {
    scene->addChild(ColorLayer::create(Color4B{0, 255, 0, 255}));
    frames(1);
    Director::instance().reinitGraphics();
    // Right after the reset the surface is opaque black. The scene is not painted again until the
    // next frame, which brings the green back.
    EXPECT_EQ(pixelAt(3, 3), 0xff000000u);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), scene);
    EXPECT_EQ(pixelAt(3, 3), 0xff00ff00u);
}

// One scene is running with an endless action, another is waiting to replace it, and a touch is
// still queued. end() has to let go of both scenes although no further frame runs.
TEST_F(DirectorTest, EndReleasesEverything) {
    bool runningDestroyed = false, pendingDestroyed = false;
    addProbe(&runningDestroyed)->runAction(RepeatForever::create(RotateBy::create(1, 5)));
    Director::instance().replaceScene(sceneWith(Probe::create(&pendingDestroyed)));
    Director::instance().queueTouchesBegan({1}, {{0, 0}});
    Director::instance().end();
    EXPECT_TRUE(runningDestroyed);
    EXPECT_TRUE(pendingDestroyed);
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
}

TEST_F(DirectorTest, APositionThatIsNoNumberNeverReachesALayer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    // A finger that comes down at no number never begins; its moves and lift are dropped.
    Director::instance().queueTouchesBegan({1}, {{nan, 10}});
    Director::instance().queueTouchesMoved({1}, {{20, 20}});
    Director::instance().queueTouchesEnded({1}, {{20, 20}});
    frames(1);
    EXPECT_TRUE(layer->locations.empty());
    // A finger that is down stays where it was, and is lifted where it last was.
    Director::instance().queueTouchesBegan({2}, {{10, 10}});
    // A move with one bad coordinate is dropped as a whole, so the good 10 in the other place is
    // not used either. In the two-finger report, finger 4 was never down and its valid position is
    // ignored as well.
    Director::instance().queueTouchesMoved({2}, {{inf, 10}});
    Director::instance().queueTouchesMoved({2}, {{10, -inf}});
    Director::instance().queueTouchesMoved({2, 4}, {{nan, nan}, {5, 5}});
    Director::instance().queueTouchesEnded({2}, {{nan, 30}});
    frames(1);
    ASSERT_EQ(layer->locations.size(), 2u);
    // Both records show pixel (10, 10), which is y = 768 - 10 = 758. The first is the start and
    // the second is the lift, which ignores the 30 that came with the bad x.
    EXPECT_EQ(layer->locations[0], Vec2(10, 758));
    EXPECT_EQ(layer->locations[1], Vec2(10, 758));
    Director::instance().queueTouchesBegan({2}, {{30, 30}});
    frames(1);
    ASSERT_EQ(layer->locations.size(), 3u) << "the lifted finger's id is free again";
    EXPECT_EQ(layer->locations[2], Vec2(30, 738));
}

// The first mention of the id wins in each report. That leaves one start at pixel 10, one move at
// 30 and one lift at 50, giving y values of 758, 738 and 718, and the positions of the second
// mentions never appear.
TEST_F(DirectorTest, AFingerNamedTwiceInOneReportCountsOnce) {
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    Director::instance().queueTouchesBegan({3, 3}, {{10, 10}, {20, 20}});
    Director::instance().queueTouchesMoved({3, 3}, {{30, 30}, {40, 40}});
    Director::instance().queueTouchesEnded({3, 3}, {{50, 50}, {60, 60}});
    frames(1);
    ASSERT_EQ(layer->locations.size(), 3u);
    EXPECT_EQ(layer->locations[0], Vec2(10, 758));
    EXPECT_EQ(layer->locations[1], Vec2(30, 738));
    EXPECT_EQ(layer->locations[2], Vec2(50, 718));
    // The finger is up: the id is free for a new touch.
    Director::instance().queueTouchesBegan({3}, {{70, 70}});
    frames(1);
    EXPECT_EQ(layer->locations.size(), 4u);
}
