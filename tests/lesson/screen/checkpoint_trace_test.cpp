// The cover test, draw-mode removal and the eraser's restore.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/drawing/checkpoint_trace.h"
#include "engine/base/point_array.h"

namespace {

// Tests how a touch takes checkpoints out of the remaining list and how the eraser brings them
// back. CoverTest decides whether a touch reaches a checkpoint; removeCoveredCheckpoints and
// restoreErasedCheckpoints both rely on it and keep point in step with the list. The Tracing
// fixture holds the remaining list, the full list and the counter, and its draw and erase each
// stand for one move of the finger.
constexpr CoverTest kLesson{10, 10, {1, 1}};

struct CoverCase {
    engine::Vec2 touch;
    bool covered;
};

TEST(CoverTest, ACheckpointIsCoveredWithinTenUnitsOnEachAxisEdgesIncluded) {
    const engine::Vec2 checkpoint{100, 100};
    const CoverCase cases[] = {
        {{100, 100}, true},     {{110, 90}, true},     {{90, 110}, true},      {{110, 110}, true},    {{90, 90}, true},
        {{110.5f, 100}, false}, {{89.5f, 100}, false}, {{100, 110.5f}, false}, {{100, 89.5f}, false},
    };
    for (const CoverCase& c : cases) {
        EXPECT_EQ(kLesson.covers(checkpoint, c.touch), c.covered) << c.touch.x << "," << c.touch.y;
    }
}

TEST(CoverTest, TheRaceTestUsesFiveUnitCheckpoints) {
    // With 5 in place of 10 as the first number, the reach is no longer even: a checkpoint at 100
    // is covered from 90 up to 105 on each axis. The first number sets the upper side and the
    // second the lower one.
    const CoverTest race{5, 10, {1, 1}};
    EXPECT_TRUE(race.covers({100, 100}, {90, 90}));
    EXPECT_TRUE(race.covers({100, 100}, {105, 105}));
    EXPECT_FALSE(race.covers({100, 100}, {89.5f, 100}));
    EXPECT_FALSE(race.covers({100, 100}, {105.5f, 100}));
}

engine::PointArray* listOf(std::initializer_list<engine::Vec2> points) {
    // The caller owns the list, which is why TearDown releases both.
    engine::PointArray* list = engine::PointArray::createOwned(1000);
    for (engine::Vec2 p : points) list->add(p);
    return list;
}

class Tracing : public ::testing::Test {
protected:
    void TearDown() override {
        engine::releaseIfSet(remaining);
        engine::releaseIfSet(full);
    }
    void load(std::initializer_list<engine::Vec2> points) {
        // The two lists are built separately, so removing from one leaves the other whole. Call
        // load once in a test, as a second call would lose the first pair.
        remaining = listOf(points);
        full = listOf(points);
    }
    int draw(engine::Vec2 touch) {
        return removeCoveredCheckpoints(*remaining, kLesson, {touch}, point, "Removed_main==%d");
    }
    int erase(engine::Vec2 touch) {
        return restoreErasedCheckpoints(*remaining, *full, kLesson, touch, point, "Removed_earser==%d");
    }
    engine::PointArray* remaining = nullptr;
    engine::PointArray* full = nullptr;
    int point = 0;
};

TEST_F(Tracing, TwoConsecutiveCoveredCheckpointsTakeTwoMoves) {
    load({{100, 100}, {104, 104}, {300, 300}});
    // The touch covers both 100 and 104, but removing index 0 slides 104 into its place while the
    // scan goes on to index 1. It is found by the next move.
    EXPECT_EQ(draw({102, 102}), 1);
    EXPECT_EQ(point, 1);
    ASSERT_EQ(remaining->count(), 2u);
    EXPECT_EQ(remaining->get(0), (engine::Vec2{104, 104}));
    EXPECT_EQ(draw({102, 102}), 1);
    EXPECT_EQ(point, 2);
    EXPECT_EQ(remaining->count(), 1u);
}

TEST_F(Tracing, CoveredCheckpointsApartInTheListGoInOneMove) {
    load({{100, 100}, {300, 300}, {105, 105}});
    // After the first removal 300 slides to index 0 and 105 to index 1, just where the scan goes
    // next, so both covered points go at once.
    EXPECT_EQ(draw({100, 100}), 2);
    EXPECT_EQ(point, 2);
    EXPECT_EQ(remaining->count(), 1u);
}

TEST_F(Tracing, TheEraserPutsATracedCheckpointBackOnceAtTheEnd) {
    load({{100, 100}, {300, 300}, {500, 500}});
    draw({100, 100});
    ASSERT_EQ(point, 1);
    EXPECT_EQ(erase({100, 100}), 1);
    EXPECT_EQ(point, 0);
    ASSERT_EQ(remaining->count(), 3u);
    // A restored checkpoint is added at the end and not at its old index, so the order of the list
    // may differ from the full one.
    EXPECT_EQ(remaining->get(2), (engine::Vec2{100, 100}));
    // The next move over the same spot finds nothing missing.
    EXPECT_EQ(erase({100, 100}), 0);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(remaining->count(), 3u);
}

TEST_F(Tracing, TheEraserLeavesUntracedCheckpointsAloneAndPointNeverGoesNegative) {
    load({{100, 100}, {300, 300}});
    EXPECT_EQ(erase({100, 100}), 0);
    EXPECT_EQ(erase({300, 300}), 0);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(remaining->count(), 2u);
}

TEST_F(Tracing, AfterAFullTraceTheEraserRestoresWhatItCovers) {
    load({{100, 100}, {300, 300}});
    draw({100, 100});
    draw({300, 300});
    ASSERT_EQ(point, 2);
    ASSERT_EQ(remaining->count(), 0u);
    EXPECT_EQ(erase({300, 300}), 1);
    EXPECT_EQ(point, 1);
    EXPECT_EQ(erase({100, 100}), 1);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(remaining->count(), 2u);
}

TEST_F(Tracing, APointListedTwiceComesBackTwiceAndNoMore) {
    load({{415.21f, 351.98f}, {411.16f, 358.95f}, {415.21f, 351.98f}});
    // One move removes the first and the third; the second slid into place.
    EXPECT_EQ(draw({415, 352}), 2);
    EXPECT_EQ(draw({415, 352}), 1);
    ASSERT_EQ(point, 3);
    // The eraser handles neighbours in a single move, unlike drawing, and must count the double
    // entry: two copies are missing, so two come back along with the middle point.
    EXPECT_EQ(erase({415, 352}), 3);
    EXPECT_EQ(point, 0);
    EXPECT_EQ(remaining->count(), 3u);
    EXPECT_EQ(erase({415, 352}), 0);
    EXPECT_EQ(remaining->count(), 3u);
}

TEST_F(Tracing, TheCounterIsClampedAtZeroEvenWhenItStartsOutOfStep) {
    load({{100, 100}});
    draw({100, 100});
    // The counter is forced to 0 although one checkpoint is traced. Restoring it would give -1,
    // but the count stops at 0 and the point still returns to the list.
    point = 0;
    EXPECT_EQ(erase({100, 100}), 1);
    EXPECT_EQ(point, 0);
}

TEST_F(Tracing, EmptyListsChangeNothing) {
    load({});
    EXPECT_EQ(draw({100, 100}), 0);
    EXPECT_EQ(erase({100, 100}), 0);
    EXPECT_EQ(point, 0);
}

}  // namespace
