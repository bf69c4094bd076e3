/*
 * Checks when scenes and nodes die as the director replaces or fades them, or as a callback
 * removes them. Screen fills itself with many kinds of node, a timer and an endless action, and
 * reports through two pointers into the fixture: its destructor sets a flag and each tick raises a
 * counter. The tests step frames, then compare flags and counters.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

// A screen layer that says when it dies and counts its timer runs.
class Screen : public Layer {
public:
    // Both pointers are set before init, which schedules the timer that writes through one of
    // them. They must be non-null and outlive the screen, as the destructor and tick use them
    // unchecked.
    static Screen* create(bool* destroyed, int* ticks) {
        auto* screen = new Screen;
        screen->destroyed_ = destroyed;
        screen->ticks_ = ticks;
        screen->init();
        screen->autorelease();
        return screen;
    }
    ~Screen() override { *destroyed_ = true; }
    // A reference to the screen left behind by the touch, back key or timer registration would
    // keep its destructor from running, and the tests would see the flag still false.
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        schedule(&Screen::tick);
        addChild(Sprite::create("picture.png"));
        addChild(TextLabel::create("Gallery", "Arial Rounded MT Bold", 20));
        ParticleSystem::Config sparkle;
        sparkle.maxParticles = 30;
        sparkle.emissionRate = 50;
        addChild(ParticleSystem::createWithConfig(sparkle));
        addChild(RenderTexture::create(64, 64));
        ScrollView* palette = ScrollView::create({600, 100});
        palette->addChild(Menu::create({ImageMenuItem::create("picture.png", "picture.png", [](Ref*) {})}));
        addChild(palette);
        Sprite* moving = Sprite::create("picture.png");
        // The repeat has no end of its own, so this action is still running when the scene is
        // replaced.
        moving->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        addChild(moving);
        return true;
    }
    void tick(float) { ++*ticks_; }

    static Scene* scene(bool* destroyed, int* ticks) {
        Scene* holder = Scene::create();
        holder->addChild(create(destroyed, ticks));
        return holder;
    }

private:
    bool* destroyed_ = nullptr;
    int* ticks_ = nullptr;
};

class SceneLifetimeTest : public SceneTest {
protected:
    void SetUp() override {
        // Has to come first: it makes the directory that assetFile points into. The picture must
        // then be there before a Screen is created.
        SceneTest::SetUp();
        cairo_surface_t* picture =
            scene_test::makeSurface(32, 32, [](int, int) { return scene_test::Pixel{0, 0, 255, 255}; });
        scene_test::writePng(picture, assetFile("picture.png"));
        cairo_surface_destroy(picture);
    }
    // Members, not locals: screens still running at the end die in TearDown.
    bool firstGone = false, secondGone = false;
    int firstTicks = 0, secondTicks = 0;
};

TEST_F(SceneLifetimeTest, ReplacedSceneDiesWithItsTimersAndActions) {
    Director::instance().replaceScene(Screen::scene(&firstGone, &firstTicks));
    frames(10);
    EXPECT_GT(firstTicks, 5);

    Director::instance().replaceScene(Screen::scene(&secondGone, &secondTicks));
    frames(2);
    EXPECT_TRUE(firstGone);
    // Taken after the first screen has died. The counter lives in the fixture, so it can still be
    // read, and ten more frames must not change it.
    int ticksAtEnd = firstTicks;
    frames(10);
    EXPECT_EQ(firstTicks, ticksAtEnd);
    EXPECT_GT(secondTicks, 5);
    EXPECT_FALSE(secondGone);
}

TEST_F(SceneLifetimeTest, BothScenesLiveThroughAFadeThenTheOldOneDies) {
    Director::instance().replaceScene(Screen::scene(&firstGone, &firstTicks));
    frames(3);
    Director::instance().replaceSceneWithFade(Screen::scene(&secondGone, &secondTicks), 1.0f);
    // At 1/60 s a frame this is 0.5 s of the 1 s fade. The 40 frames after it bring the total to
    // about 1.17 s, past the end.
    frames(30);
    EXPECT_FALSE(firstGone) << "half-way through the fade";
    frames(40);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
}

TEST_F(SceneLifetimeTest, AButtonMayReplaceItsOwnScene) {
    bool& gone = firstGone;
    bool& nextGone = secondGone;
    Scene* first = Screen::scene(&gone, &firstTicks);
    // The callback runs from an item inside the scene it replaces, so that scene has to stay alive
    // until the callback has returned.
    ImageMenuItem* next = ImageMenuItem::create("picture.png", "picture.png", [&](Ref*) {
        Director::instance().replaceScene(Screen::scene(&nextGone, &secondTicks));
    });
    next->setPosition(100, 100);
    first->addChild(Menu::create({next}));
    Director::instance().replaceScene(first);
    frames(2);
    // Touches count y from the top: 768 - 668 = 100, the item's height. The frame between press
    // and release lets each be handled in its own step.
    Director::instance().queueTouchesBegan({1}, {{100, 668}});
    frames(1);
    Director::instance().queueTouchesEnded({1}, {{100, 668}});
    frames(3);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(nextGone);
}

TEST_F(SceneLifetimeTest, ANodeMayRemoveItselfFromItsOwnCallback) {
    Sprite* sprite = Sprite::create("picture.png");
    scene->addChild(sprite);
    // The sprite is removed from within the action it is running, so both must last until the
    // callback returns. The delay is about 6 frames, well within the 20 stepped.
    sprite->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([sprite] { sprite->removeFromParent(); })}));
    frames(20);
    EXPECT_TRUE(scene->children().empty());
}

}  // namespace
