// Where the brush lands along one move, the knob's bands and the palette.
#include <gtest/gtest.h>

#include <vector>

#include "game/drawing/stroke_canvas.h"

namespace {

// Gathers the points that forEachStamp hands to its callback, in call order, so a test can check
// their count, spacing and last position. The default offset is zero, which leaves the points in
// the same coordinates as the finger.
std::vector<engine::Vec2> stampsOf(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset = {}) {
    std::vector<engine::Vec2> stamps;
    forEachStamp(current, previous, offset, [&](float x, float y) { stamps.push_back({x, y}); });
    return stamps;
}

// Stamps lie at whole distances back from the finger. With d = 3.7 those are 3, 2, 1 and 0, so the
// first lands at x = 103.7 - 3 = 100.7 and the starting point itself gets no stamp.
TEST(StampPositions, AMoveOf3Point7StampsFourTimesEndingOnTheFinger) {
    const engine::Vec2 previous{100, 200};
    const engine::Vec2 current{103.7f, 200};
    const std::vector<engine::Vec2> stamps = stampsOf(current, previous);
    ASSERT_EQ(stamps.size(), 4u);
    const float d = current.distance(previous);
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(3 - i) / d;
        EXPECT_FLOAT_EQ(stamps[i].x, current.x + (previous.x - current.x) * t) << "stamp " << i;
        EXPECT_FLOAT_EQ(stamps[i].y, 200);
    }
    EXPECT_EQ(stamps.back(), current);
}

TEST(StampPositions, ConsecutiveStampsAreOneUnitApartWhateverTheDirection) {
    const std::vector<engine::Vec2> stamps = stampsOf({130, 340}, {100, 300});  // d = 50
    // A 30-40-50 triangle: distances 50 down to 0 make 51 stamps, and because d is whole the first
    // one falls exactly on the previous point.
    ASSERT_EQ(stamps.size(), 51u);
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_NEAR(stamps[i].distance(stamps[i - 1]), 1.0f, 1e-4f);
    EXPECT_EQ(stamps.front(), (engine::Vec2{100, 300}));
}

TEST(StampPositions, AShortMoveStampsOnceOnTheFingerAndAStillOneNotAtAll) {
    const std::vector<engine::Vec2> shortMove = stampsOf({200.4f, 100}, {200, 100});
    ASSERT_EQ(shortMove.size(), 1u);
    EXPECT_EQ(shortMove[0], (engine::Vec2{200.4f, 100}));
    EXPECT_TRUE(stampsOf({200, 100}, {200, 100}).empty());
}

TEST(StampPositions, TheLessonOffsetPutsTheLastStampTwoUnitsLeftOfTheFingerOnTheCanvas) {
    // The canvas's corner is at (33, 25); the lesson shifts by (-35, -25).
    const std::vector<engine::Vec2> stamps = stampsOf({500, 400}, {490, 400}, {-35, -25});
    // back() on an empty vector is undefined, so the test must stop here if nothing was stamped.
    ASSERT_FALSE(stamps.empty());
    EXPECT_EQ(stamps.back(), (engine::Vec2{465, 375}));
    EXPECT_EQ(stamps.back().x + 33, 500 - 2);
    EXPECT_EQ(stamps.back().y + 25, 400);
}

struct KnobCase {
    float x;
    bool moves;
    float scale;
};

TEST(BrushSizeBandsTable, KnobPositionsGiveTheirBands) {
    // The rows sit on the band edges, which don't all close on the same side: 235 still gives 0.3
    // and 280 still gives 0.9, but 250 already gives 0.9 and 310 already gives 1.5. Both ends of
    // the knob's travel, 215 and 315, are allowed.
    const KnobCase cases[] = {
        {214, false, 0},      {215, true, 0.3f}, {228, true, 0.3f}, {235, true, 0.3f},    {235.5f, true, 0.6f},
        {249.9f, true, 0.6f}, {250, true, 0.9f}, {280, true, 0.9f}, {280.1f, true, 1.2f}, {309.9f, true, 1.2f},
        {310, true, 1.5f},    {315, true, 1.5f}, {316, false, 0},
    };
    for (const KnobCase& c : cases) {
        EXPECT_EQ(BrushSizeBands::knobCanMoveTo(c.x), c.moves) << "x " << c.x;
        // Rows the knob can't reach carry 0 only as a filler, so their scale is not compared.
        if (c.moves) {
            EXPECT_FLOAT_EQ(BrushSizeBands::scaleFor(c.x), c.scale) << "x " << c.x;
        }
    }
    EXPECT_FLOAT_EQ(BrushSizeBands::scaleFor(BrushSizeBands::kKnobStartX), 0.3f);
}

TEST(PaletteColoursTable, TagsMapToTheirColoursAndOthersToNone) {
    EXPECT_EQ(paletteColourForTag(101), (engine::Color3B{62, 141, 167}));
    EXPECT_EQ(paletteColourForTag(110), (engine::Color3B{204, 204, 0}));
    EXPECT_EQ(paletteColourForTag(120), (engine::Color3B{255, 0, 0}));
    // Tags just outside 101 to 120 yield an empty optional, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(paletteColourForTag(100).has_value());
    EXPECT_FALSE(paletteColourForTag(121).has_value());
}

}  // namespace
