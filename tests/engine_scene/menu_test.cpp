/*
 * Drives menus with made-up touches and checks which item fires and whether the layer beneath
 * hears of the touch. The fixture puts a touch-counting layer into the scene; the touch tests add
 * a menu to that scene, run a frame, then send touches through the director's queue. An item's own
 * counter and the layer's two counters together tell a claimed touch from one that fell through.
 * The last two tests send no touches and look only at an item's pictures.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <vector>

#include "engine/core/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

// The screen under the menus: records which touches its multi-touch handlers get.
class ScreenLayer : public Layer {
public:
    static ScreenLayer* create() {
        auto* layer = new ScreenLayer;
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void touchesBegan(const std::vector<Touch*>& touches) override { began += static_cast<int>(touches.size()); }
    void touchesEnded(const std::vector<Touch*>& touches) override { ended += static_cast<int>(touches.size()); }
    int began = 0, ended = 0;
};

// A menu that, like the game's scrolling swatches, shares its touches.
class SharingMenu : public Menu {
public:
    static SharingMenu* create(MenuItem* item) {
        auto* menu = new SharingMenu;
        menu->initWithItems({item});
        menu->autorelease();
        return menu;
    }

protected:
    int touchPriority() const override { return 0; }
    // A touch claimed by this menu still goes on to the screen layer, so one tap both fires the
    // item and raises the layer's counts.
    bool swallowsTouches() const override { return false; }
};

class MenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeButton("button.png");
        screen = ScreenLayer::create();
        scene->addChild(screen);
    }

    void writeButton(const std::string& name) {
        cairo_surface_t* surface =
            scene_test::makeSurface(100, 60, [](int, int) { return scene_test::Pixel{255, 255, 255, 255}; });
        scene_test::writePng(surface, assetFile(name));
        cairo_surface_destroy(surface);
    }

    // A 100 x 60 button centred at `at`, counting its firings.
    ImageMenuItem* button(Vec2 at, int* fired) {
        // The handler keeps the pointer, so the caller's counter must outlive any tap that can
        // reach the item. At {200, 300} the picture spans x 150 to 250 and y 270 to 330.
        ImageMenuItem* item = ImageMenuItem::create("button.png", "button.png", [fired](Ref*) { ++*fired; });
        item->setPosition(at);
        return item;
    }

    // Design units, origin lower left; the director takes surface pixels, origin top left.
    static Vec2 pixel(Vec2 design) { return {design.x, 768 - design.y}; }
    // Queues the touch and runs a frame, so its effects can be checked as soon as the call
    // returns. Design {210, 310} goes in as pixel {210, 458}. A later move or up continues this
    // touch by giving the same id.
    static void down(int id, Vec2 at) {
        Director::instance().queueTouchesBegan({id}, {pixel(at)});
        frames(1);
    }
    static void move(int id, Vec2 at) {
        Director::instance().queueTouchesMoved({id}, {pixel(at)});
        frames(1);
    }
    static void up(int id, Vec2 at) {
        Director::instance().queueTouchesEnded({id}, {pixel(at)});
        frames(1);
    }
    static void tap(Vec2 at) {
        down(1, at);
        up(1, at);
    }

    ScreenLayer* screen = nullptr;
};

TEST_F(MenuTest, ClaimsSwallowsAndFiresWhenTheTouchEndsOverTheItem) {
    int fired = 0;
    ImageMenuItem* item = button({200, 300}, &fired);
    scene->addChild(Menu::create({item}));
    frames(1);

    down(1, {210, 310});
    EXPECT_EQ(fired, 0) << "not at touch began";
    EXPECT_TRUE(item->isSelected());
    up(1, {210, 310});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(screen->began, 0) << "the menu swallowed it";
    EXPECT_EQ(screen->ended, 0);

    // Edges of the picture count; outside them the screen gets the touch.
    tap({250, 330});
    EXPECT_EQ(fired, 2);
    // One unit past the right edge at 250, so no item claims the touch: fired stays at 2 and both
    // screen counts go from 0 to 1.
    tap({251, 300});
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(screen->ended, 1);
}

TEST_F(MenuTest, SlidingOffTheItemBeforeLiftingFiresNothing) {
    int fired = 0;
    ImageMenuItem* item = button({200, 300}, &fired);
    scene->addChild(Menu::create({item}));
    frames(1);
    down(1, {200, 300});
    // The right edge is at 250, so the finger is now well clear of the item. The menu claimed the
    // touch when it began and goes on receiving it; whether the item fires depends on where the
    // finger lifts.
    move(1, {400, 300});
    EXPECT_FALSE(item->isSelected()) << "the highlight follows the finger";
    up(1, {400, 300});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(screen->began, 0) << "still swallowed for the touch's whole life";
    EXPECT_EQ(screen->ended, 0);
}

struct BlockedCase {
    const char* name;
    void (*block)(Node* ancestor, Menu* menu, MenuItem* item);
};

TEST_F(MenuTest, TakesNothingThroughAHiddenOrDisabledPath) {
    const BlockedCase cases[] = {
        {"hidden item", [](Node*, Menu*, MenuItem* item) { item->setVisible(false); }},
        {"disabled item", [](Node*, Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"item at scale 0", [](Node*, Menu*, MenuItem* item) { item->setScale(0); }},
        {"hidden menu", [](Node*, Menu* menu, MenuItem*) { menu->setVisible(false); }},
        {"disabled menu", [](Node*, Menu* menu, MenuItem*) { menu->setEnabled(false); }},
        {"hidden ancestor", [](Node* ancestor, Menu*, MenuItem*) { ancestor->setVisible(false); }},
        // A popup kept at scale 0 until it grows in must not take touches meanwhile.
        {"ancestor at scale 0", [](Node* ancestor, Menu*, MenuItem*) { ancestor->setScale(0); }},
        {"menu at scale 0 in y", [](Node*, Menu* menu, MenuItem*) { menu->setScale(1, 0); }},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        ImageMenuItem* item = button({200, 300}, &fired);
        Menu* menu = Menu::create({item});
        Layer* panel = Layer::create();
        panel->addChild(menu);
        scene->addChild(panel);
        c.block(panel, menu, item);
        frames(1);
        // The cases share one screen layer whose count keeps growing, so each compares with the
        // count at its own start.
        int before = screen->began;
        tap({200, 300});  // at scale 0 the item's box is this very point
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(screen->began, before + 1) << "unclaimed, so the screen sees it";
        // The item's handler holds the address of this round's fired, so the panel leaves the
        // scene before that variable ends. The next case then starts with just the screen layer.
        panel->removeFromParent();
    }
}

TEST_F(MenuTest, ItemsAreTestedInChildOrder) {
    int first = 0, second = 0;
    Menu* menu = Menu::create({button({200, 300}, &first), button({220, 300}, &second)});
    scene->addChild(menu);
    frames(1);
    // The first picture spans x 150 to 250, the second 170 to 270. At 210 both match and the
    // earlier child takes the touch alone; at 260 only the second is under the finger.
    tap({210, 300});  // on both
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    tap({260, 300});  // only on the second
    EXPECT_EQ(second, 1);
}

TEST_F(MenuTest, ItemsSitInTheMenusOwnCoordinates) {
    int fired = 0;
    Menu* menu = Menu::create({button({50, 50}, &fired)});
    menu->setPosition(300, 400);
    scene->addChild(menu);
    frames(1);
    // An item at {50, 50} in a menu at {300, 400} is centred on {350, 450} in the scene. This
    // first tap would hit only if the menu's position were ignored.
    tap({50, 50});
    EXPECT_EQ(fired, 0);
    tap({350, 450});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ASubclassCanShareItsTouches) {
    int fired = 0;
    scene->addChild(SharingMenu::create(button({200, 300}, &fired)));
    frames(1);
    tap({200, 300});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(screen->ended, 1);
}

TEST_F(MenuTest, AHandlerMayRemoveItsOwnMenu) {
    Menu* menu = nullptr;
    // The item must exist before its menu can be made, so the lambda takes the variable by
    // reference and reads it only when fired, after it has been set. The menu is then removed
    // while its own touch is still being handled.
    ImageMenuItem* item = ImageMenuItem::create("button.png", "button.png", [&menu](Ref*) { menu->removeFromParent(); });
    item->setPosition(200, 300);
    menu = Menu::create({item});
    scene->addChild(menu);
    frames(1);
    tap({200, 300});
    frames(2);
    EXPECT_TRUE(scene->children().size() == 1) << "only the screen layer is left";
    tap({200, 300});
    // The menu swallowed the first tap, so the single count comes from the second, which found no
    // menu in its way.
    EXPECT_EQ(screen->began, 1);
}

TEST_F(MenuTest, ShowsTheSelectedAndDisabledPictures) {
    writeButton("pressed.png");
    writeButton("off.png");
    ImageMenuItem* item = ImageMenuItem::create("button.png", "pressed.png", "off.png", [](Ref*) {});
    EXPECT_TRUE(item->normalImage()->isVisible());
    EXPECT_FALSE(item->selectedImage()->isVisible());
    item->selected();
    EXPECT_FALSE(item->normalImage()->isVisible());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(item->disabledImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    EXPECT_EQ(item->contentSize(), Size(100, 60));
}

TEST_F(MenuTest, ASwappedPictureCoversTheItemLikeTheFirstOne) {
    writeButton("pressed.png");
    ImageMenuItem* item = ImageMenuItem::create("button.png", "button.png", [](Ref*) {});
    item->setPosition(200, 300);
    // A sprite made by the caller is anchored at its centre until the item places it.
    item->setNormalImage(Sprite::create("pressed.png"));
    item->setSelectedImage(Sprite::create("pressed.png"));
    // The boxes are in the item's own space, so its position of {200, 300} plays no part. A
    // picture still centred on the item's origin would give {-50, -30, 100, 60}.
    for (Sprite* picture : {item->normalImage(), item->selectedImage()})
        EXPECT_EQ(picture->boundingBox(), Rect(0, 0, 100, 60));
}

}  // namespace
