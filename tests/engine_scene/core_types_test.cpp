/*
 * Checks reference counting, parent and child ownership, rectangle tests and the point array, each
 * on its own without a running scene. The ownership tests drain the shared autorelease pool by
 * hand, which drops the creator's pending reference, so counts are compared after that step.
 */
#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/geometry.h"
#include "engine/base/point_array.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {

class Counted : public Ref {
public:
    // Reports its destruction through the flag, which must outlive the object.
    explicit Counted(bool* gone) : gone_(gone) {}
    ~Counted() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST(CoreTypes, AutoreleasedObjectsLiveUntilThePoolIsDrained) {
    bool gone = false;
    auto* object = new Counted(&gone);
    object->autorelease();
    // The count goes from 1 to 2 here, and the drain takes it back to 1.
    object->retain();
    AutoreleasePool::instance().drain();
    EXPECT_FALSE(gone) << "the extra reference keeps it";
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_TRUE(gone);
}

TEST(CoreTypes, AParentOwnsItsChildrenOnceAdded) {
    Node* parent = Node::create();
    // The parent is autoreleased as well; without this reference the drain would destroy it along
    // with its child.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(child->parent(), parent);
    // The parent holds the last reference, so removing the child would destroy it before the
    // checks below could read it.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1u);
    child->release();
    parent->release();
}

struct RectCase {
    const char* name;
    Rect other;
    bool intersects;
};

TEST(CoreTypes, RectanglesIncludeTheirEdges) {
    const Rect r(10, 20, 30, 40);
    // The far edges lie at 10 + 30 = 40 and 20 + 40 = 60, and both count as inside.
    for (Vec2 p : {Vec2{10, 20}, Vec2{40, 60}, Vec2{40, 20}, Vec2{25, 60}}) EXPECT_TRUE(r.containsPoint(p));
    for (Vec2 p : {Vec2{9.99f, 30}, Vec2{40.01f, 30}, Vec2{25, 60.01f}}) EXPECT_FALSE(r.containsPoint(p));
    const RectCase cases[] = {
        {"overlapping", {30, 50, 20, 20}, true},
        {"sharing the right edge", {40, 20, 5, 5}, true},
        {"sharing one corner", {40, 60, 5, 5}, true},
        {"inside", {15, 25, 1, 1}, true},
        {"just right of it", {40.5f, 20, 5, 5}, false},
        {"just above it", {10, 60.5f, 5, 5}, false},
    };
    for (const RectCase& c : cases) {
        // Asked both ways round, since the answer must not depend on which rectangle is asked.
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects) << c.name;
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects) << c.name;
    }
}

TEST(CoreTypes, PointArrayKeepsOrderRemovesByShiftingAndGrows) {
    PointArray* points = PointArray::createOwned(3);
    EXPECT_EQ(points->capacity(), 3u);
    for (int i = 0; i < 5; ++i) points->add({static_cast<float>(i), static_cast<float>(10 * i)});
    EXPECT_EQ(points->count(), 5u) << "it grows past its capacity";
    // Takes out (1, 10). Of the points 0 to 4 that leaves 0, 2, 3, 4, so old index 2 is now 1 and
    // old index 4 is now 3.
    points->removeAt(1);
    ASSERT_EQ(points->count(), 4u);
    EXPECT_EQ(points->get(0), Vec2(0, 0));
    EXPECT_EQ(points->get(1), Vec2(2, 20)) << "the rest moved down";
    EXPECT_EQ(points->get(3), Vec2(4, 40));
    points->removeAt(10);  // past the end: nothing
    EXPECT_EQ(points->count(), 4u);
    points->release();
}

}  // namespace
