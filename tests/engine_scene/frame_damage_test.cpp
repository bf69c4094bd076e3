// A frame is drawn again only where it changed: each kind of change damages
// the pixels it touches (a moved picture its old and its new place), what
// cannot be told damages the whole frame, and every frame drawn in part is
// the full redraw's pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/damage_region.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

// Boxes are half-open: x1 and y1 are one past the last pixel.
constexpr PixelBox kWhole{0, 0, 1024, 768};

// Frame pixels (y down) of a picture of w x h centred on the design point (x, y).
PixelBox pixelsOf(float x, float y, int w, int h) {
    // Design y runs up and frame y runs down, so y is taken from the frame height of 768. A 40 x
    // 30 picture at (200, 200) gives x from 180 to 220 and y from 553 to 583. This is exact for
    // whole positions and even sizes; fractions and odd halves are cut off.
    return {static_cast<int>(x) - w / 2, 768 - static_cast<int>(y) - h / 2, static_cast<int>(x) + w / 2,
            768 - static_cast<int>(y) + h / 2};
}

bool inside(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

// Goes pixel by pixel, so an area counts as covered even when several boxes share it between them.
// An empty area is covered by any list.
bool covers(const std::vector<PixelBox>& boxes, const PixelBox& want) {
    for (int y = want.y0; y < want.y1; ++y)
        for (int x = want.x0; x < want.x1; ++x)
            if (!inside(boxes, x, y)) return false;
    return true;
}

// One shared pixel is enough, which makes this the strict test for areas that must be left alone.
bool meets(const std::vector<PixelBox>& boxes, const PixelBox& other) {
    for (int y = other.y0; y < other.y1; ++y)
        for (int x = other.x0; x < other.x1; ++x)
            if (inside(boxes, x, y)) return true;
    return false;
}

// Pixels in two overlapping boxes are counted twice, so the sum is never less than the area really
// covered.
long long area(const std::vector<PixelBox>& boxes) {
    long long sum = 0;
    for (const PixelBox& b : boxes) sum += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return sum;
}

class FrameDamage : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Director::instance().setCheckingDamage(true);
        scene->addChild(ColorLayer::create(Color4B{30, 60, 90, 255}));
        // The fixture keeps its own reference to both textures until TearDown, so a change can
        // make further sprites from them. The blue one is translucent, so what lies beneath it
        // shows through.
        red = scene_test::makeTexture(40, 30, {200, 0, 0, 255});
        blue = scene_test::makeTexture(40, 30, {0, 0, 150, 150});
        left = Sprite::createWithTexture(red);
        left->setPosition(200, 200);
        scene->addChild(left, 1);
        right = Sprite::createWithTexture(blue);
        right->setPosition(700, 500);
        scene->addChild(right, 2);
        canvas = RenderTexture::create(100, 100);
        canvas->setPosition(500, 150);
        scene->addChild(canvas, 3);
        // Spends the damage of building the scene, so that the next frame's damage comes from the
        // change alone.
        frames(2);
    }
    // The cases also call this by hand, followed by SetUp, which makes new textures; each SetUp is
    // thus matched by one release of the pair.
    void TearDown() override {
        red->release();
        blue->release();
        SceneTest::TearDown();
    }

public:
    Scene* stage() const { return scene; }
    Texture* red = nullptr;
    Texture* blue = nullptr;
    Sprite* left = nullptr;
    Sprite* right = nullptr;
    RenderTexture* canvas = nullptr;
};

TEST_F(FrameDamage, EachChangeDamagesWhatItTouchesAndTheFrameMatchesAFullRedraw) {
    // The damage must cover all of `damaged` and touch no pixel of `kept`. "nothing" keeps the
    // whole frame, so there a single damaged pixel fails.
    struct Change {
        const char* what;
        std::function<void(FrameDamage&)> make;
        std::vector<PixelBox> damaged;  // must be drawn again
        std::vector<PixelBox> kept;     // must not
    };
    const PixelBox leftAt = pixelsOf(200, 200, 40, 30), rightAt = pixelsOf(700, 500, 40, 30);
    const PixelBox canvasAt = pixelsOf(500, 150, 100, 100);
    const Change changes[] = {
        {"nothing", [](FrameDamage&) {}, {}, {kWhole}},
        {"a picture moved", [](FrameDamage& t) { t.left->setPosition(260, 210); },
         {leftAt, pixelsOf(260, 210, 40, 30)}, {rightAt, canvasAt}},
        {"a picture faded", [](FrameDamage& t) { t.right->setOpacity(90); }, {rightAt}, {leftAt, canvasAt}},
        {"a picture hidden", [](FrameDamage& t) { t.left->setVisible(false); }, {leftAt}, {rightAt, canvasAt}},
        {"a picture removed", [](FrameDamage& t) { t.right->removeFromParent(); }, {rightAt}, {leftAt, canvasAt}},
        {"a picture added",
         [](FrameDamage& t) {
             Sprite* more = Sprite::createWithTexture(t.red);
             more->setPosition(850, 650);
             t.stage()->addChild(more, 4);
         },
         {pixelsOf(850, 650, 40, 30)}, {leftAt, rightAt, canvasAt}},
        {"two overlapping pictures swapped order",
         [](FrameDamage& t) {
             // Moves the blue picture to x 195 to 235, y 548 to 578, which overlaps the red one at
             // x 180 to 220, y 553 to 583, and then puts it beneath. Its old place must be redrawn
             // too.
             t.right->setPosition(215, 205);
             t.stage()->reorderChild(t.right, 0);
         },
         {leftAt, rightAt}, {canvasAt}},
        {"drawn into a render texture",
         [](FrameDamage& t) {
             // The canvas fills x 450 to 550 and y 568 to 668 of the frame. A 40 x 30 stamp at
             // (20, 20) covers canvas x 0 to 40 and y 5 to 35 counted upwards, so frame x 450 to
             // 490 and y 633 to 663. The strip at the canvas's upper right is in the kept list:
             // drawing into a canvas must not damage all of it.
             Sprite* stamp = Sprite::createWithTexture(t.red);
             stamp->setPosition(20, 20);
             t.canvas->begin();
             stamp->visit();
             t.canvas->end();
         },
         {{450, 768 - 150 + 50 - 35, 490, 768 - 150 + 50 - 5}}, {leftAt, rightAt, {540, 568, 550, 618}}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TearDown();
        SetUp();
        scene_test::LogLines log;
        change.make(*this);
        frames(1);
        const std::vector<PixelBox>& damage = Director::instance().frameDamage();
        for (const PixelBox& box : change.damaged) EXPECT_TRUE(covers(damage, box));
        for (const PixelBox& box : change.kept) EXPECT_FALSE(meets(damage, box));
        // A tenth of the frame is 78643 pixels, while two of these pictures take 2 x 1200 = 2400.
        // The limit leaves room for margins and merged boxes but not for giving up and redrawing
        // everything.
        EXPECT_LT(area(damage), 1024 * 768 / 10);
        EXPECT_EQ(log.count("damage:"), 0);
    }
}

// Each of these must give exactly one box that is the whole frame, measured at the size in force
// after the change: 800 x 600 for the resize.
TEST_F(FrameDamage, ASceneChangeAResizeAndAFadeDrawTheWholeFrame) {
    const struct {
        const char* what;
        std::function<void()> make;
        PixelBox whole;
    } changes[] = {
        {"a scene change", [] { Director::instance().replaceScene(Scene::create()); }, kWhole},
        {"a fade", [] { Director::instance().replaceSceneWithFade(Scene::create(), 1); }, kWhole},
        {"a resize", [] { Director::instance().setFrameSize(800, 600); }, {0, 0, 800, 600}},
        {"the graphics made again", [] { Director::instance().reinitGraphics(); }, kWhole},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        TearDown();
        SetUp();
        change.make();
        frames(1);
        const std::vector<PixelBox>& damage = Director::instance().frameDamage();
        // Must be an ASSERT: it leaves the test before front() is called on an empty list.
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage.front().x0, change.whole.x0);
        EXPECT_EQ(damage.front().y0, change.whole.y0);
        EXPECT_EQ(damage.front().x1, change.whole.x1);
        EXPECT_EQ(damage.front().y1, change.whole.y1);
    }
}

TEST(DamageRegionTest, NearBoxesMergeManyBecomeOneAndMostOfTheFrameIsAllOfIt) {
    {
        DamageRegion region(kWhole);
        region.add({10, 10, 20, 20});
        // The gap runs from x 20 to x 25. The box around both is {10, 10, 40, 20}, while the third
        // box is far off and stays separate, which makes two.
        region.add({25, 12, 40, 18});  // five pixels away: one box
        region.add({500, 500, 510, 510});
        const std::vector<PixelBox> boxes = region.boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(covers(boxes, {10, 10, 40, 20}));
        EXPECT_TRUE(covers(boxes, {500, 500, 510, 510}));
    }
    {
        // Many scattered sparks: one box around them.
        DamageRegion region(kWhole);
        // Squares of 4 x 4 pixels along a diagonal, too far apart to join as neighbours. The last,
        // for i = 19, ends at (764, 574), which is the far corner the single box must reach.
        for (int i = 0; i < 20; ++i) region.add({i * 40, i * 30, i * 40 + 4, i * 30 + 4});
        const std::vector<PixelBox> boxes = region.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(covers(boxes, {0, 0, 764, 574}));
    }
    {
        DamageRegion region(kWhole);
        // 1024 x 500 is 512000 of 786432 pixels, about 65 percent, and the region answers with the
        // full frame.
        region.add({0, 0, 1024, 500});
        const std::vector<PixelBox> boxes = region.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(area(boxes), 1024 * 768);
    }
    {
        // Outside the frame: nothing.
        DamageRegion region(kWhole);
        // One box lies beyond the top left corner and the other past the right edge at 1024;
        // neither may leave even an empty box in the list.
        region.add({-50, -50, -10, -10});
        region.add({2000, 10, 2100, 20});
        EXPECT_TRUE(region.boxes().empty());
    }
}

}  // namespace
