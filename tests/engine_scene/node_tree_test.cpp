/*
 * Checks how a tree of nodes orders its drawing, places its content, converts coordinates, runs
 * timers and actions, and finds children by tag. Drawing is observed through recorder nodes that
 * append their names to one shared list while the tree is visited, so the list is the draw order.
 * The geometry tests compare numbers worked out by hand and draw nothing. Timers and actions need
 * frames to pass and a node that sits in the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

// A node that writes its name into a shared list when drawn, and counts its timer runs.
class Recorder : public Node {
public:
    static Recorder* create(std::string name, std::vector<std::string>* drawn) {
        auto* node = new Recorder;
        node->name_ = std::move(name);
        node->drawn_ = drawn;
        node->autorelease();
        return node;
    }
    void draw() override {
        // The timer test passes no list, so a null pointer here means that drawing is not
        // recorded.
        if (drawn_) drawn_->push_back(name_);
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

private:
    std::string name_;
    std::vector<std::string>* drawn_ = nullptr;
};

// Visits the tree between begin and end so that the draw calls have a target. The 8 x 8 picture is
// never looked at; the names recorded on the way are the result.
void drawTree(Node* root) {
    RenderTexture* target = RenderTexture::create(8, 8);
    target->begin();
    root->visit();
    target->end();
}

class NodeTreeTest : public SceneTest {};

TEST_F(NodeTreeTest, ChildrenDrawByZWithTiesInArrivalOrder) {
    std::vector<std::string> drawn;
    Recorder* parent = Recorder::create("parent", &drawn);
    const std::pair<const char*, int> children[] = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}};
    for (auto [name, z] : children) parent->addChild(Recorder::create(name, &drawn), z);
    drawTree(parent);
    // Negative z comes before the parent, zero and above after it. "b" and "e" share z 0 and "a"
    // and "c" share z 1, and each pair keeps the order in which it was added.
    EXPECT_EQ(drawn, (std::vector<std::string>{"d", "parent", "b", "e", "a", "c"}));

    // A reordered child is the newest at its new z.
    drawn.clear();
    parent->reorderChild(parent->children()[1], 1);  // "b", right after "d"
    drawTree(parent);
    EXPECT_EQ(drawn, (std::vector<std::string>{"d", "parent", "e", "a", "c", "b"}));
}

TEST_F(NodeTreeTest, HiddenNodeAndItsSubtreeAreNotDrawn) {
    std::vector<std::string> drawn;
    Recorder* root = Recorder::create("root", &drawn);
    Recorder* hidden = Recorder::create("hidden", &drawn);
    hidden->addChild(Recorder::create("under hidden", &drawn));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(Recorder::create("sibling", &drawn));
    drawTree(root);
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "sibling"}));
    // The child's own flag was never changed; the answer comes from its hidden parent.
    EXPECT_FALSE(hidden->children()[0]->isVisibleInTree());
}

// One node set-up and the box it must give in its parent's space, with rotation in degrees
// clockwise. When the anchor is ignored for position, the corner sits at position but scaling
// still turns on the anchor: a 100 x 50 node at {10, 20} has its centre at {60, 45}, so at scale 2
// the box starts at {60 - 100, 45 - 50} = {-40, -5}.
struct BoxCase {
    const char* name;
    Size content;
    Vec2 anchor;
    bool ignoresAnchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
};

TEST_F(NodeTreeTest, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedContent) {
    const BoxCase cases[] = {
        {"placed by its centre", {100, 50}, {0.5f, 0.5f}, false, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
        {"scaled about its centre", {100, 50}, {0.5f, 0.5f}, false, {200, 100}, 2, 2, 0, {100, 50, 200, 100}},
        {"x and y scales apart", {100, 50}, {0.5f, 0.5f}, false, {200, 100}, 0.5f, 2, 0, {175, 50, 50, 100}},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, false, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
        {"clockwise about the corner", {100, 50}, {0, 0}, false, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"eighth turn", {100, 100}, {0.5f, 0.5f}, false, {0, 0}, 1, 1, 45, {-70.7107f, -70.7107f, 141.421f, 141.421f}},
        {"layer: corner at position", {100, 50}, {0.5f, 0.5f}, true, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"layer: scaled about its anchor", {100, 50}, {0.5f, 0.5f}, true, {10, 20}, 2, 2, 0, {-40, -5, 200, 100}},
        {"layer: squeezed from the top", {100, 50}, {0, 1}, true, {0, 0}, 1, 0.5f, 0, {0, 25, 100, 25}},
        {"scale 0", {100, 50}, {0.5f, 0.5f}, false, {30, 40}, 0, 0, 0, {30, 40, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(c.content);
        node->setAnchorPoint(c.anchor);
        node->setIgnoresAnchorForPosition(c.ignoresAnchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->boundingBox();
        // The tolerance leaves room for float rounding and for the eighth turn's expected values,
        // which are given to only a few decimals.
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
        // Edges belong to the box.
        EXPECT_TRUE(box.containsPoint({box.maxX(), box.maxY()}));
        EXPECT_TRUE(box.containsPoint(box.origin));
    }
}

TEST_F(NodeTreeTest, ConvertsBetweenWorldAndNodeSpaceThroughEveryAncestor) {
    Node* parent = Node::create();
    parent->setContentSize({200, 200});
    parent->setAnchorPoint({0, 0});
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0, 0});
    child->setPosition(10, 10);
    parent->addChild(child);
    scene->addChild(parent);

    // Outwards step by step: 5 + 10 = 15 in the parent, times 2 is 30, plus the parent's 100 is
    // 130 on both axes.
    Vec2 world = child->convertToWorldSpace({5, 5});
    EXPECT_NEAR(world.x, 130, 1e-4);
    EXPECT_NEAR(world.y, 130, 1e-4);

    parent->setRotation(90);  // clockwise: parent's (15, 15) lands right and below
    // The scaled offset {30, 30} turns clockwise into {30, -30}, and adding {100, 100} gives {130,
    // 70}.
    world = child->convertToWorldSpace({5, 5});
    EXPECT_NEAR(world.x, 130, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST_F(NodeTreeTest, TimersAndActionsRunOnlyInTheRunningScene) {
    Recorder* node = Recorder::create("node", nullptr);
    // The node spends part of the test without a parent while frames run, so the test holds its
    // own reference until the release at the end.
    node->retain();
    node->schedule(&Recorder::tick);
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    EXPECT_EQ(node->ticks, 0) << "not in the running scene yet";
    EXPECT_EQ(node->position().x, 0);

    scene->addChild(node);
    frames(10);
    EXPECT_GT(node->ticks, 0);
    EXPECT_GT(node->position().x, 0);

    // Removed without cleanup: paused, and they carry on when it comes back.
    node->removeFromParent(false);
    int ticks = node->ticks;
    float x = node->position().x;
    frames(10);
    EXPECT_EQ(node->ticks, ticks);
    EXPECT_EQ(node->position().x, x);
    scene->addChild(node);
    frames(10);
    EXPECT_GT(node->ticks, ticks);
    // The move must still be under way after the first ten frames in the scene, or x could not
    // grow again here.
    EXPECT_GT(node->position().x, x);

    // Removed with cleanup: gone for good.
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled(&Recorder::tick));
    EXPECT_EQ(node->runningActionCount(), 0u);
    // Coming back to the scene does not revive what the cleanup dropped, so the tick count has to
    // stand still.
    scene->addChild(node);
    ticks = node->ticks;
    frames(10);
    EXPECT_EQ(node->ticks, ticks);
    node->release();
}

TEST_F(NodeTreeTest, TagsFindChildren) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    // The arguments after the child are its z and then its tag.
    parent->addChild(tagged, 3, 42);
    EXPECT_EQ(parent->childByTag(42), tagged);
    EXPECT_EQ(tagged->zOrder(), 3);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->childByTag(42), nullptr);
    EXPECT_TRUE(parent->children().empty());
}

}  // namespace
