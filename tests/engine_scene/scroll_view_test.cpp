/*
 * Checks a scroll view that keeps its children in an inner container and moves that container by
 * dragging. Drags are queued in the director as top-down pixel positions, with a frame stepped
 * after each event. The offset is 0 when the content's bottom meets the view's bottom and goes
 * negative as content moves down or left, at most to view size minus content size. Clipping is
 * checked by drawing the view into a canvas and counting pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

class Watcher : public Layer {
public:
    static Watcher* create() {
        auto* layer = new Watcher;
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Adds touch points, not calls. With one finger each move event adds 1.
    void touchesMoved(const std::vector<Touch*>& touches) override { moved += static_cast<int>(touches.size()); }
    int moved = 0;
};

class ScrollViewTest : public SceneTest {
protected:
    // Turns a design point into a touch position: y 500 becomes 268.
    static Vec2 pixel(Vec2 design) { return {design.x, 768 - design.y}; }
    // Four equal moves, the last of them at the target, so the release adds no travel. From y 500
    // to 300 they stop at 450, 400, 350 and 300. Stepping after each event keeps them from being
    // handled together.
    static void drag(Vec2 from, Vec2 to) {
        Director& director = Director::instance();
        director.queueTouchesBegan({1}, {pixel(from)});
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            // Divides by a float: in integers the first three steps would be 0.
            director.queueTouchesMoved({1}, {pixel(from + (to - from) * (i / 4.0f))});
            frames(1);
        }
        director.queueTouchesEnded({1}, {pixel(to)});
        frames(1);
    }
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    ScrollView* view = ScrollView::create({80, 405});
    Node* swatch = Node::create();
    view->addChild(swatch, 3, 7);
    EXPECT_EQ(swatch->parent(), view->container());
    // The tag 7 is found on the container, not on the view.
    EXPECT_EQ(view->container()->childByTag(7), swatch);
    // Resizes the container alone; the view keeps its own 80 x 405.
    view->setContentSize({100, 2000});
    EXPECT_EQ(view->container()->contentSize(), Size(100, 2000));
    EXPECT_EQ(view->contentSize(), Size(80, 405));
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0)) << "content starts with its bottom at the view's bottom";
}

TEST_F(ScrollViewTest, DragScrollsAlongItsDirectionWithinTheContentAndSharesTheTouch) {
    Watcher* screen = Watcher::create();
    scene->addChild(screen);
    ScrollView* view = ScrollView::create({80, 405});
    // The view spans x -15..65 and y 155..560, so the drags from x 30 start inside it and the last
    // one, from x 300, outside.
    view->setPosition(-15, 155);
    view->setContentSize({100, 2000});
    view->setDirection(ScrollView::Direction::Vertical);
    scene->addChild(view);
    frames(1);

    drag({30, 500}, {40, 300});  // down by 200, sideways by 10
    EXPECT_EQ(view->contentOffset(), Vec2(0, -200));
    EXPECT_EQ(screen->moved, 4) << "not swallowed";

    // Five drags of 300 on top of the earlier 200 ask for 1700, past the limit of 2000 - 405 =
    // 1595.
    drag({30, 500}, {30, 200});
    drag({30, 500}, {30, 200});
    drag({30, 500}, {30, 200});
    drag({30, 500}, {30, 200});
    drag({30, 500}, {30, 200});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 405 - 2000)) << "stops at the top of the content";
    // Four drags of 500 ask for 2000 upwards, more than the 1595 there is to return.
    drag({30, 200}, {30, 700});
    drag({30, 200}, {30, 700});
    drag({30, 200}, {30, 700});
    drag({30, 200}, {30, 700});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0)) << "and at its bottom";

    // A touch that starts outside the view scrolls nothing.
    drag({300, 500}, {300, 100});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresVerticalTravel) {
    ScrollView* view = ScrollView::create({600, 100});
    view->setPosition(5, 50);
    view->setContentSize({2000, 50});
    scene->addChild(view);
    frames(1);
    // Starts inside the view and moves by (-200, -80). The content is wider than the view but only
    // 50 high in a view of 100, so there is room to scroll sideways and none vertically.
    drag({500, 100}, {300, 20});
    EXPECT_EQ(view->contentOffset(), Vec2(-200, 0));
}

TEST_F(ScrollViewTest, ClipsItsContentToTheView) {
    Texture* texture = scene_test::makeTexture(40, 40, {255, 0, 0, 255});
    Sprite* big = Sprite::createWithTexture(texture);
    texture->release();
    big->setAnchorPoint({0, 0});
    // In view coordinates the square spans -10..30 and overlaps the 20 x 20 view on each side, so
    // clipping leaves exactly 400 pixels.
    big->setPosition(-10, -10);
    ScrollView* view = ScrollView::create({20, 20});
    view->setPosition(10, 10);
    view->addChild(big);
    RenderTexture* canvas = RenderTexture::create(50, 50);
    canvas->begin();
    view->visit();
    canvas->end();
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 400);
    // Row 50 - 11 is y 10, the view's lowest row. Column 10 is its first inside and column 9 the
    // last outside.
    EXPECT_EQ(scene_test::pixelAt(canvas->surface(), 10, 50 - 11).a, 255);
    EXPECT_EQ(scene_test::pixelAt(canvas->surface(), 9, 50 - 11).a, 0);

    view->setClipping(false);
    // begin keeps earlier pixels, so the clipped drawing is wiped before the next count.
    canvas->clear({0, 0, 0, 0});
    canvas->begin();
    view->visit();
    canvas->end();
    // Unclipped, the square covers 0..39 both ways on the canvas: 40 * 40 = 1600.
    EXPECT_EQ(scene_test::coveredPixels(canvas->surface()), 1600);
}

}  // namespace
