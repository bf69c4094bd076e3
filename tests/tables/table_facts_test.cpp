// The fixed facts of the two checkpoint tables and the step table: counts,
// boxes, the rows that are given, and the only points allowed twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "game/tables/race_path_table.h"

namespace {

// Lower-left corner (x0, y0) and upper-right corner (x1, y1), in the tables' own units.
struct Box {
    double x0, y0, x1, y1;
};

// One checkpoint fixed by value; position is 1-based within list k.
struct GivenRow {
    int k;
    int position;
    double x, y;
};

struct Repeat {
    int k;
    std::vector<int> positions;  // 1-based, all holding the same point
};

// Entry k - 1 is the length of lesson list k. The thirty numbers add up to 2796, the table size
// checked further down, so a changed count must be changed there as well.
constexpr int kLessonCounts[30] = {57, 101, 137, 50, 58, 163, 75, 111, 112, 126, 65, 87, 132, 152, 72,
                                   160, 84, 60, 129, 51, 43, 99, 47, 119, 123, 69, 102, 91, 79, 42};

// Lists 23 to 30 fill these boxes exactly.
const std::map<int, Box> kLessonBoxes = {
    {23, {292.32, 249.19, 863.49, 506.73}}, {24, {325.23, 237.19, 590.79, 563.64}},
    {25, {264.43, 196.26, 745.63, 510.7}},  {26, {263.46, 269.13, 587.88, 564.61}},
    {27, {363.17, 206.23, 618.84, 561.61}}, {28, {314.37, 208.25, 628.89, 560.64}},
    {29, {219.52, 219.2, 646.89, 568.58}},  {30, {369.17, 204.2, 649.81, 553.59}},
};
// Lists 1 to 22 together fill this one.
constexpr Box kFirstTwentyTwo = {173.48, 175.26, 748.71, 642.43};

// Compared exactly, so each value must be written as the table has it. Some rows also pin a side
// of a box: row 1 of list 23 has x 292.32, the left side of that list's box.
const std::vector<GivenRow> kLessonRows = {
    {1, 1, 407.1, 392.92},    {1, 2, 420.07, 421.86},   {1, 3, 425.1, 429.8},     {1, 4, 439.04, 472.77},
    {1, 5, 443.1, 485.74},    {1, 34, 518, 635.46},     {1, 57, 483.95, 542.64},  {4, 1, 540.86, 566.64},
    {4, 50, 626.79, 554.64},  {23, 1, 292.32, 396.89},  {23, 2, 296.37, 407.91},  {23, 3, 342.25, 499.68},
    {23, 4, 401.1, 506.73},   {23, 5, 427.04, 495.71},  {23, 47, 367.22, 414.89}, {24, 1, 419.1, 486.71},
    {24, 96, 415.21, 351.98}, {24, 97, 411.16, 358.95}, {24, 98, 415.21, 351.98}, {24, 119, 534.05, 318.01},
    {25, 1, 305.29, 274.08},  {25, 123, 569.88, 348.98}, {26, 1, 376.14, 563.64}, {26, 69, 587.88, 451.77},
    {27, 1, 417.16, 206.23},  {27, 102, 586.9, 413.83}, {28, 1, 314.37, 502.68},  {28, 91, 490.11, 339.98},
    {29, 1, 352.3, 343.95},   {29, 79, 300.26, 361.95}, {30, 1, 479.09, 339.98},  {30, 42, 503.08, 357.98},
};

struct RaceFacts {
    int count;
    Box box;
};

// Entry k - 1 belongs to race list k. The counts add up to 4394, which the totals test expects
// too.
const RaceFacts kRace[30] = {
    {70, {97.6, 269.13, 411.16, 498.71}},    {118, {99.71, 185.23, 412.13, 601.58}},
    {135, {116.57, 265.16, 408.24, 509.73}}, {100, {96.63, 220.17, 416.18, 544.67}},
    {103, {97.6, 274.08, 414.07, 492.71}},   {227, {103.6, 143.32, 411.16, 623.54}},
    {88, {100.68, 261.11, 410.18, 510.7}},   {157, {103.6, 243.19, 411.16, 522.7}},
    {237, {104.57, 147.29, 400.13, 617.55}}, {168, {98.57, 202.25, 413.1, 569.64}},
    {121, {97.6, 222.2, 412.13, 552.61}},    {154, {99.71, 190.26, 412.13, 575.55}},
    {214, {114.62, 146.32, 396.08, 622.49}}, {221, {98.57, 249.19, 416.18, 517.67}},
    {274, {147.54, 146.32, 363.17, 620.54}}, {118, {96.63, 187.26, 411.16, 579.61}},
    {95, {98.74, 264.11, 410.18, 503.73}},   {225, {95.66, 271.08, 411.16, 496.76}},
    {157, {98.74, 177.29, 409.21, 586.58}},  {113, {101.65, 151.35, 409.21, 622.49}},
    {140, {93.71, 173.31, 410.18, 603.52}},  {139, {97.6, 226.17, 405.16, 554.64}},
    {97, {165.53, 165.29, 347.28, 620.54}},  {193, {103.6, 254.14, 394.13, 521.65}},
    {178, {97.6, 145.35, 415.21, 622.49}},   {96, {111.71, 220.17, 393.16, 546.61}},
    {143, {99.71, 251.14, 414.24, 515.73}},  {126, {102.63, 227.22, 417.16, 542.64}},
    {123, {101.65, 168.29, 413.1, 602.55}},  {64, {97.6, 247.16, 400.13, 528.7}},
};

// Includes both positions of each repeated race point, such as 3 and 87 of list 3, so a repeat is
// held to its place as well as to its being one.
const std::vector<GivenRow> kRaceRows = {
    {1, 1, 358.3, 384.89},    {1, 2, 357.17, 373.95},   {1, 3, 357.17, 370.95},   {1, 70, 275.29, 454.77},
    {3, 3, 247.41, 448.77},   {3, 87, 247.41, 448.77},  {6, 14, 387.16, 623.54},  {6, 190, 164.56, 143.32},
    {21, 40, 93.71, 340.96},  {24, 121, 274.32, 340.96}, {24, 123, 274.32, 340.96}, {24, 141, 245.46, 501.7},
    {24, 142, 245.46, 501.7}, {28, 8, 417.16, 473.74},
};

// Positions must be in rising order here, because they are compared as whole vectors with the
// groups that repeatsOf builds.
const std::vector<Repeat> kLessonRepeats = {{24, {96, 98}}};
const std::vector<Repeat> kRaceRepeats = {{3, {3, 87}}, {24, {121, 123}}, {24, {141, 142}}};

using Points = std::vector<std::pair<double, double>>;

// Drops the record's other fields and keeps list order, so index i is position i + 1.
Points lessonPoints(int k) {
    Points out;
    for (const LessonPathPoint& p : lessonPathList(k)) out.emplace_back(p.x, p.y);
    return out;
}

Points racePoints(int k) {
    Points out;
    for (const RacePathPoint& p : racePathList(k)) out.emplace_back(p.x, p.y);
    return out;
}

Box boxOf(const Points& points) {
    // The box starts inside out so that the first point sets all four sides; an empty list would
    // leave it that way.
    Box b{1e9, 1e9, -1e9, -1e9};
    for (auto [x, y] : points) {
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
    return b;
}

// The tolerance absorbs binary rounding, as 407.1 has no exact double. 407.105 times 100 is half a
// unit from a whole number and is refused.
bool hasAtMostTwoDecimals(double v) { return std::abs(v * 100 - std::round(v * 100)) < 1e-6; }

// Groups of positions (1-based) sharing one point, groups of one left out.
std::vector<std::vector<int>> repeatsOf(const Points& points) {
    // Points are keyed by exact value, so two that differ in the last decimal are not a repeat.
    // Indices are added in rising order, which leaves each group sorted.
    std::map<std::pair<double, double>, std::vector<int>> at;
    for (size_t i = 0; i < points.size(); ++i) at[points[i]].push_back(static_cast<int>(i) + 1);
    std::vector<std::vector<int>> out;
    for (auto& [p, where] : at) {
        if (where.size() > 1) out.push_back(where);
    }
    // The map yields groups by coordinate, not by position. In race list 24 the pair at x 245.46
    // (141, 142) comes out before the pair at x 274.32 (121, 123); sorting puts 121 first, the
    // order expectedRepeats gives.
    std::sort(out.begin(), out.end());
    return out;
}

// Empty for a list without entries, which then demands that the list repeat no point at all.
std::vector<std::vector<int>> expectedRepeats(const std::vector<Repeat>& repeats, int k) {
    std::vector<std::vector<int>> out;
    for (const Repeat& r : repeats) {
        if (r.k == k) out.push_back(r.positions);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The parameter is the picture number, 1 to 30, used for both the lesson and the race list.
class TableFacts : public testing::TestWithParam<int> {};

TEST_P(TableFacts, LessonListHasItsCountBoxDecimalsAndOnlyItsRepeats) {
    const int k = GetParam();
    const Points points = lessonPoints(k);
    // Checked first and fatally, so a list of the wrong length gives one clear failure instead of
    // a string of box and repeat failures.
    ASSERT_EQ(static_cast<int>(points.size()), kLessonCounts[k - 1]);
    // The map holds boxes for 23 to 30 alone, and at() throws for a missing key, so lower numbers
    // must take the shared box.
    const Box box = k >= 23 ? kLessonBoxes.at(k) : kFirstTwentyTwo;
    const Box got = boxOf(points);
    if (k >= 23) {
        EXPECT_EQ(got.x0, box.x0);
        EXPECT_EQ(got.y0, box.y0);
        EXPECT_EQ(got.x1, box.x1);
        EXPECT_EQ(got.y1, box.y1);
    } else {
        // Each of the first 22 lists need only stay inside the shared box; that together they
        // touch all four sides is checked in the totals test.
        EXPECT_GE(got.x0, box.x0);
        EXPECT_GE(got.y0, box.y0);
        EXPECT_LE(got.x1, box.x1);
        EXPECT_LE(got.y1, box.y1);
    }
    int position = 0;
    for (const LessonPathPoint& p : lessonPathList(k)) {
        EXPECT_EQ(p.k, k);
        // Positions must run 1, 2, 3 without gaps, which is what lets other tests use position - 1
        // as an index.
        EXPECT_EQ(p.position, ++position);
        EXPECT_TRUE(hasAtMostTwoDecimals(p.x) && hasAtMostTwoDecimals(p.y)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(repeatsOf(points), expectedRepeats(kLessonRepeats, k));
}

TEST_P(TableFacts, LessonNeighboursNeverShareAnXOrAY) {
    // The eraser skips checkpoints that share a coordinate with the one it
    // restores, so a run along a straight level or upright line would hide
    // checkpoints from it.
    const Points points = lessonPoints(GetParam());
    for (size_t i = 1; i < points.size(); ++i) {
        // A point equal to the one before it shares both coordinates by nature; whether it may
        // repeat is decided by the repeats check.
        if (points[i] == points[i - 1]) continue;
        // Index i - 1 is position i, so the message names the pair by 1-based positions.
        EXPECT_NE(points[i].first, points[i - 1].first) << "positions " << i << ", " << i + 1;
        EXPECT_NE(points[i].second, points[i - 1].second) << "positions " << i << ", " << i + 1;
    }
}

TEST_P(TableFacts, RaceListHasItsCountExactBoxAndOnlyItsRepeats) {
    const int k = GetParam();
    const Points points = racePoints(k);
    ASSERT_EQ(static_cast<int>(points.size()), kRace[k - 1].count);
    const Box got = boxOf(points);
    // Race boxes are exact for all thirty lists, unlike the lesson boxes, so moving an outermost
    // checkpoint needs a new box here.
    const Box& box = kRace[k - 1].box;
    EXPECT_EQ(got.x0, box.x0);
    EXPECT_EQ(got.y0, box.y0);
    EXPECT_EQ(got.x1, box.x1);
    EXPECT_EQ(got.y1, box.y1);
    for (auto [x, y] : points) {
        // 512 is the middle of the 1024-wide screen: player 1's checkpoints must stay in the left
        // half.
        EXPECT_LT(x, 512.0);
        EXPECT_TRUE(hasAtMostTwoDecimals(x) && hasAtMostTwoDecimals(y)) << x << ", " << y;
        // Neither coordinate may be a whole number, so a value such as 358.0 fails although it
        // passes the decimals check.
        EXPECT_NE(x, std::round(x)) << "whole number x " << x;
        EXPECT_NE(y, std::round(y)) << "whole number y " << y;
    }
    EXPECT_EQ(repeatsOf(points), expectedRepeats(kRaceRepeats, k));
}

INSTANTIATE_TEST_SUITE_P(AllThirty, TableFacts, testing::Range(1, 31));

// The median is used rather than the mean, so a few long jumps between separate lines of a picture
// do not shift the result.
TEST(TableFactsOverall, ListsTwentyThreeToThirtyHopAtTheirMedianStep) {
    // Runs of checkpoints a short hop apart, the hop each list is known by.
    // The whale (23) is left out: its outline round the whole box is longer
    // than 47 checkpoints can count at hops of 22.4, and every line it shows
    // must count, so its hops run longer.
    const std::map<int, double> kMedianStep = {{24, 22.9}, {25, 19.1}, {26, 24.6}, {27, 18.7},
                                               {28, 15.2}, {29, 18.8}, {30, 30.4}};
    for (const auto& [k, wanted] : kMedianStep) {
        const Points points = lessonPoints(k);
        std::vector<double> steps;
        // A list of n points has n - 1 hops, with jumps from one drawn line to the next counted
        // among them.
        for (size_t i = 1; i < points.size(); ++i) {
            steps.push_back(std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second));
        }
        std::sort(steps.begin(), steps.end());
        const size_t n = steps.size();
        // An odd number of hops has a middle one; an even number takes the mean of the two in the
        // middle. List 30 has 42 points and 41 hops, so it uses steps[20]; list 24 has 119 points
        // and 118 hops, so it averages steps[58] and steps[59].
        const double median = n % 2 ? steps[n / 2] : (steps[n / 2 - 1] + steps[n / 2]) / 2;
        // The wanted hops are rounded figures, hence a tolerance of 1 unit: list 30 passes from
        // 29.4 to 31.4.
        EXPECT_NEAR(median, wanted, 1.0) << "lesson list " << k;
    }
}

TEST(TableFactsOverall, GivenRowsStandWhereTheyAreGiven) {
    for (const GivenRow& row : kLessonRows) {
        const auto list = lessonPathList(row.k);
        // Guards the index below; being fatal, it also ends the test, so the rows after a list
        // that is too short are not compared.
        ASSERT_LE(row.position, static_cast<int>(list.size()));
        EXPECT_EQ(list[row.position - 1].x, row.x) << "lesson " << row.k << " row " << row.position;
        EXPECT_EQ(list[row.position - 1].y, row.y) << "lesson " << row.k << " row " << row.position;
    }
    for (const GivenRow& row : kRaceRows) {
        const auto list = racePathList(row.k);
        ASSERT_LE(row.position, static_cast<int>(list.size()));
        EXPECT_EQ(list[row.position - 1].x, row.x) << "race " << row.k << " row " << row.position;
        EXPECT_EQ(list[row.position - 1].y, row.y) << "race " << row.k << " row " << row.position;
    }
}

// The whole table is counted apart from its lists: a stray record under another picture number
// would leave the thirty list counts right and still change this total.
TEST(TableFactsOverall, TotalsAndTheCommonLessonBox) {
    EXPECT_EQ(lessonPathTable().size(), 2796u);
    Points first22;
    for (int k = 1; k <= 22; ++k) {
        for (auto p : lessonPoints(k)) first22.push_back(p);
    }
    const Box got = boxOf(first22);
    // Equality on the pooled points shows that the shared box is tight, where the test of a single
    // list shows just that nothing sticks out.
    EXPECT_EQ(got.x0, kFirstTwentyTwo.x0);
    EXPECT_EQ(got.y0, kFirstTwentyTwo.y0);
    EXPECT_EQ(got.x1, kFirstTwentyTwo.x1);
    EXPECT_EQ(got.y1, kFirstTwentyTwo.y1);
    size_t race = 0;
    for (int k = 1; k <= 30; ++k) race += racePathList(k).size();
    EXPECT_EQ(race, 4394u);
}

TEST(TableFactsOverall, RecordsAreSortedByPictureThenPosition) {
    const auto all = lessonPathTable();
    for (size_t i = 1; i < all.size(); ++i) {
        // Strictly rising by picture, then by position, so a duplicate record fails too. Position
        // may fall back when the picture changes: (1, 57) followed by (2, 1) is in order.
        const bool ordered = all[i - 1].k < all[i].k ||
                             (all[i - 1].k == all[i].k && all[i - 1].position < all[i].position);
        EXPECT_TRUE(ordered) << "record " << i;
    }
}

TEST(TableFactsOverall, NoListOutsideOneToThirty) {
    // The two nearest numbers outside the range and a negative one must give an empty list or a
    // null row, not a neighbour's data.
    for (int k : {-1, 0, 31}) {
        EXPECT_TRUE(lessonPathList(k).empty());
        EXPECT_TRUE(racePathList(k).empty());
        EXPECT_EQ(lessonStepRow(k), nullptr);
    }
}

TEST(TableFactsOverall, StepTableRowsAsGiven) {
    int steps = 0;
    for (int k = 1; k <= kLessonPictureCount; ++k) {
        const LessonStepRow* row = lessonStepRow(k);
        // Fatal because the row is read through the pointer straight after.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->k, k);
        steps += row->steps;
        // Float literals matter, since the comparison is exact and 0.8f differs from the double
        // 0.8. Picture 14 has a scale of its own, five pictures are shown at full size and the
        // rest at 0.8.
        const float expected = k == 14 ? 0.9f : (k == 1 || k == 2 || k == 3 || k == 19 || k == 23) ? 1.0f : 0.8f;
        EXPECT_EQ(row->bigScale, expected) << "picture " << k;
    }
    // The sum over all pictures notices a changed step count in a row that is not spelled out
    // below.
    EXPECT_EQ(steps, 117);
    EXPECT_STREQ(lessonStepRow(15)->smallFormat, "cut_kitty_image_%d.png");
    EXPECT_STREQ(lessonStepRow(15)->bigFormat, "cut_big_kitty_pot_image_%d.png");
    EXPECT_EQ(lessonStepRow(10)->steps, 9);
    // Position arrays are 0-based, so smallPositions[0] is step 1 and bigPositions[1] is step 2.
    EXPECT_EQ(lessonStepRow(3)->smallPositions[0].x, 854);
    EXPECT_EQ(lessonStepRow(3)->smallPositions[1].y, 669);
    EXPECT_EQ(lessonStepRow(30)->bigPositions[1].x, 507);
    EXPECT_EQ(lessonStepRow(30)->bigPositions[1].y, 453);
}

}  // namespace
