// Where the brush lands along one move and which stamps can reach the canvas,
// the knob's bands and the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "game/drawing/stroke_canvas.h"

namespace {

// Room for every stamp of the moves below.
constexpr engine::Rect kEverywhere{-1e5f, -1e5f, 2e5f, 2e5f};

// Runs forEachStamp and gathers the points it hands to its callback, in order, so the tests can
// check count, order and exact coordinates. The finger's new position comes first and its earlier
// one second. Leaving out the reach means the moves here lose no stamps at its borders.
std::vector<engine::Vec2> stampsOf(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset = {},
                                   const engine::Rect& reach = kEverywhere) {
    std::vector<engine::Vec2> stamps;
    forEachStamp(current, previous, offset, reach, [&](float x, float y) { stamps.push_back({x, y}); });
    return stamps;
}

TEST(StampPositions, AMoveOf3Point7StampsFourTimesEndingOnTheFinger) {
    const engine::Vec2 previous{100, 200};
    const engine::Vec2 current{103.7f, 200};
    const std::vector<engine::Vec2> stamps = stampsOf(current, previous);
    // Fatal because the loop below indexes four entries.
    ASSERT_EQ(stamps.size(), 4u);
    const float d = current.distance(previous);
    for (int i = 0; i < 4; ++i) {
        // Stamps are counted back from the finger, so stamp i lies 3 - i units behind it: x is
        // about 100.7, 101.7, 102.7 and 103.7. The leftover 0.7 falls at the start of the move,
        // and the start itself gets no stamp.
        const float t = static_cast<float>(3 - i) / d;
        EXPECT_FLOAT_EQ(stamps[i].x, current.x + (previous.x - current.x) * t) << "stamp " << i;
        EXPECT_FLOAT_EQ(stamps[i].y, 200);
    }
    EXPECT_EQ(stamps.back(), current);
}

TEST(StampPositions, ConsecutiveStampsAreOneUnitApartWhateverTheDirection) {
    const std::vector<engine::Vec2> stamps = stampsOf({130, 340}, {100, 300});  // d = 50
    // A length of exactly 50 holds 50 one-unit steps, and the stamp at the far end makes 51.
    ASSERT_EQ(stamps.size(), 51u);
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_NEAR(stamps[i].distance(stamps[i - 1]), 1.0f, 1e-4f);
    EXPECT_EQ(stamps.front(), (engine::Vec2{100, 300}));
}

// A move of 0.4 units still leaves one stamp, while a length of zero gives none rather than a
// repeated stamp at the same point.
TEST(StampPositions, AShortMoveStampsOnceOnTheFingerAndAStillOneNotAtAll) {
    const std::vector<engine::Vec2> shortMove = stampsOf({200.4f, 100}, {200, 100});
    ASSERT_EQ(shortMove.size(), 1u);
    EXPECT_EQ(shortMove[0], (engine::Vec2{200.4f, 100}));
    EXPECT_TRUE(stampsOf({200, 100}, {200, 100}).empty());
}

TEST(StampPositions, TheLessonOffsetPutsTheLastStampTwoUnitsLeftOfTheFingerOnTheCanvas) {
    // The canvas's corner is at (33, 25); the lesson shifts by (-35, -25).
    const std::vector<engine::Vec2> stamps = stampsOf({500, 400}, {490, 400}, {-35, -25});
    ASSERT_FALSE(stamps.empty());
    EXPECT_EQ(stamps.back(), (engine::Vec2{465, 375}));
    // 500 - 35 = 465 on the canvas, and 465 + 33 = 498 on the screen. Vertically the shift and the
    // corner cancel: 400 - 25 + 25 = 400.
    EXPECT_EQ(stamps.back().x + 33, 500 - 2);
    EXPECT_EQ(stamps.back().y + 25, 400);
}

// A 958 x 720 canvas grown by a reach of 20 on every side, in stamp coordinates.
constexpr engine::Rect kCanvasReach{-20, -20, 998, 760};

struct MoveCase {
    const char* name;
    engine::Vec2 current, previous, offset;
};

// Stamps are judged after the offset is added, against x from -20 to 978 and y from -20 to 740.
// The move past the corner crosses (-15, -15), which is inside, while the one at x = -50 has no
// stamp within.
const MoveCase kOrdinaryMoves[] = {
    {"inside", {300, 200}, {340.5f, 260.25f}, {}},
    {"out through the left edge", {5, 300}, {-130.3f, 310}, {}},
    {"out through the bottom edge", {400, 10}, {380, -200.7f}, {}},
    {"out through the right edge", {950.2f, 400}, {1200.1f, 420}, {}},
    {"out through the top edge", {500, 700}, {520.6f, 1000}, {}},
    {"in from outside", {-200, 300}, {100, 310}, {}},
    {"across from outside to outside", {-300, -200}, {1300, 1000.5f}, {}},
    {"past a corner, within reach", {-40, 10}, {10, -40}, {}},
    {"along an edge, within reach", {-10, -300}, {-10, 1100}, {}},
    {"along an edge, out of reach", {-50, -300}, {-50, 1100}, {}},
    {"with the lesson's offset", {600, 500}, {1100.3f, 800}, {-35, -25}},
};

// Borders count as inside; a positive slack widens the rectangle by that much on every side.
bool within(const engine::Rect& r, engine::Vec2 p, float slack) {
    return p.x >= r.minX() - slack && p.x <= r.maxX() + slack && p.y >= r.minY() - slack && p.y <= r.maxY() + slack;
}

TEST(StampReach, AMoveKeepsExactlyItsStampsThatCanReachTheCanvasWhereTheyAlwaysLay) {
    for (const MoveCase& move : kOrdinaryMoves) {
        const std::vector<engine::Vec2> all = stampsOf(move.current, move.previous, move.offset);
        const std::vector<engine::Vec2> kept = stampsOf(move.current, move.previous, move.offset, kCanvasReach);
        // Nothing within reach may be dropped. The search compares floats exactly, so a shortened
        // walk must compute the same coordinates as the full one.
        for (const engine::Vec2 stamp : all) {
            if (!within(kCanvasReach, stamp, 0)) continue;
            EXPECT_NE(std::find(kept.begin(), kept.end(), stamp), kept.end()) << move.name;
        }
        // An empty result is acceptable here, since the loop above has already reported any stamp
        // that should have been kept.
        if (kept.empty()) continue;
        // One unbroken run of the whole move's stamps, bit for bit, reaching
        // at most two stamps past the reach at either end.
        const auto start = std::find(all.begin(), all.end(), kept.front());
        ASSERT_NE(start, all.end()) << move.name;
        // std::equal reads as many elements from start as kept holds, so this check stops it
        // running past the end of all.
        ASSERT_LE(kept.size(), static_cast<std::size_t>(all.end() - start)) << move.name;
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), start)) << move.name;
        for (const engine::Vec2 stamp : kept) EXPECT_TRUE(within(kCanvasReach, stamp, 2.01f)) << move.name;
    }
}

TEST(StampReach, AMoveOfAnyLengthStampsNoMoreThanItsWayAcrossTheReach) {
    // The bounds follow from the distance inside the reach: from y = 400 up to 740 is 340 stamps,
    // from x = 500 down to -20 is 520, and the full width is 998. In the last case the difference
    // of 6.8e38 overflows a float to infinity, and no stamp is expected.
    const struct {
        const char* name;
        engine::Vec2 current, previous;
        int atLeast, atMost;
    } cases[] = {
        {"out far above", {500, 2.1e9f}, {500, 400}, 300, 400},
        {"back from far above", {500, 400}, {500, 2.1e9f}, 300, 400},
        {"out farther than an int counts", {-3e9f, 400}, {500, 400}, 500, 600},
        {"back from farther than a 64-bit integer counts", {500, 400}, {500, 1e19f}, 300, 400},
        {"from far left to far right", {2e9f, 300}, {-2e9f, 300}, 990, 1260},
        {"far off, passing nowhere near", {-4e9f, 5e9f}, {4e9f, 5e9f}, 0, 0},
        {"longer than a float can measure", {500, 3.4e38f}, {500, -3.4e38f}, 0, 0},
    };
    for (const auto& c : cases) {
        // Uses the returned count with an empty callback, so no points are stored.
        const int placed = forEachStamp(c.current, c.previous, {}, kCanvasReach, [](float, float) {});
        EXPECT_GE(placed, c.atLeast) << c.name;
        EXPECT_LE(placed, c.atMost) << c.name;
    }
}

TEST(StampReach, AMoveToAPointThatIsNoNumberStampsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad point is tried both as the finger's position and as the earlier one, with the fault
    // in x or in y.
    for (const engine::Vec2 to : {engine::Vec2{nan, 400}, engine::Vec2{500, nan}, engine::Vec2{inf, 400},
                                  engine::Vec2{500, -inf}}) {
        EXPECT_TRUE(stampsOf(to, {500, 400}).empty());
        EXPECT_TRUE(stampsOf({500, 400}, to).empty());
    }
}

// The scale is compared only where moves is true; the zeros in the other rows are placeholders.
struct KnobCase {
    float x;
    bool moves;
    float scale;
};

TEST(BrushSizeBandsTable, KnobPositionsGiveTheirBands) {
    // The knob may go from 215 to 315, both included. The band borders differ: 235 and 280 still
    // belong to the smaller size, while 250 and 310 already give the larger one.
    const KnobCase cases[] = {
        {214, false, 0},      {215, true, 0.3f}, {228, true, 0.3f}, {235, true, 0.3f},    {235.5f, true, 0.6f},
        {249.9f, true, 0.6f}, {250, true, 0.9f}, {280, true, 0.9f}, {280.1f, true, 1.2f}, {309.9f, true, 1.2f},
        {310, true, 1.5f},    {315, true, 1.5f}, {316, false, 0},
    };
    for (const KnobCase& c : cases) {
        EXPECT_EQ(BrushSizeBands::knobCanMoveTo(c.x), c.moves) << "x " << c.x;
        if (c.moves) {
            EXPECT_FLOAT_EQ(BrushSizeBands::scaleFor(c.x), c.scale) << "x " << c.x;
        }
    }
    // The knob's starting place must fall in the smallest band.
    EXPECT_FLOAT_EQ(BrushSizeBands::scaleFor(BrushSizeBands::kKnobStartX), 0.3f);
}

// The result is an optional, so a tag without a colour is told apart from black. Tags 100 and 121
// probe just outside the tested ends, 101 and 120.
TEST(PaletteColoursTable, TagsMapToTheirColoursAndOthersToNone) {
    EXPECT_EQ(paletteColourForTag(101), (engine::Color3B{62, 141, 167}));
    EXPECT_EQ(paletteColourForTag(110), (engine::Color3B{204, 204, 0}));
    EXPECT_EQ(paletteColourForTag(120), (engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(paletteColourForTag(100).has_value());
    EXPECT_FALSE(paletteColourForTag(121).has_value());
}

}  // namespace
