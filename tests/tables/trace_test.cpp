// A child who traces every line of a picture removes every checkpoint, so
// the top star band is within reach. The trace follows the drawn lines at
// unit steps and removes checkpoints the way the lesson does on each move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/tables/lesson_path_table.h"
#include "game/tables/race_path_table.h"
#include "tables/picture_lines.h"

namespace {

struct Point {
    float x, y;
};

// The cover test: squares of side `a` at the checkpoint and `b` at the
// touch, lower-left corners at the points, edges included.
bool covered(Point c, Point t, float a, float b) {
    return c.x <= t.x + b && t.x <= c.x + a && c.y <= t.y + b && t.y <= c.y + a;
}

// One move: a removal moves the next checkpoint into the tested slot, and
// that one waits for the next move.
int traceMove(std::vector<Point>& remaining, Point touch, float a, float b) {
    int removed = 0;
    for (size_t i = 0; i < remaining.size(); ++i) {
        if (covered(remaining[i], touch, a, b)) {
            remaining.erase(remaining.begin() + static_cast<long>(i));
            ++removed;
        }
    }
    return removed;
}

int traceLines(std::vector<Point>& remaining, const std::vector<PictureLine>& lines, int k, float a, float b) {
    int score = 0;
    for (const PictureLine& line : lines) {
        if (line.k != k) continue;
        for (size_t i = 0; i + 3 < line.xy.size(); i += 2) {
            const double x0 = line.xy[i], y0 = line.xy[i + 1], x1 = line.xy[i + 2], y1 = line.xy[i + 3];
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0))));
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                score += traceMove(remaining, {static_cast<float>(x0 + (x1 - x0) * t), static_cast<float>(y0 + (y1 - y0) * t)},
                                   a, b);
            }
        }
    }
    return score;
}

const PictureLines& lines() {
    static const PictureLines all = readPictureLines(pictureSourceDir() + "/tests/tables/data/picture_lines.txt");
    return all;
}

class TraceEveryLine : public testing::TestWithParam<int> {};

TEST_P(TraceEveryLine, RemovesEveryLessonCheckpoint) {
    std::vector<Point> remaining;
    for (const LessonPathPoint& p : lessonPathList(GetParam())) {
        remaining.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    const int total = static_cast<int>(remaining.size());
    ASSERT_FALSE(lines().lesson.empty());
    EXPECT_EQ(traceLines(remaining, lines().lesson, GetParam(), 10, 10), total);
    EXPECT_TRUE(remaining.empty()) << remaining.size() << " left, first at (" << remaining[0].x << ", "
                                   << remaining[0].y << ")";
}

TEST_P(TraceEveryLine, RemovesEveryRaceCheckpointOfPlayerOne) {
    std::vector<Point> remaining;
    for (const RacePathPoint& p : racePathList(GetParam())) {
        remaining.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    const int total = static_cast<int>(remaining.size());
    ASSERT_FALSE(lines().race.empty());
    EXPECT_EQ(traceLines(remaining, lines().race, GetParam(), 5, 10), total);
    EXPECT_TRUE(remaining.empty()) << remaining.size() << " left, first at (" << remaining[0].x << ", "
                                   << remaining[0].y << ")";
}

INSTANTIATE_TEST_SUITE_P(AllThirty, TraceEveryLine, testing::Range(1, 31));

TEST(TraceEveryLineCheck, TheCoverTestIncludesItsEdges) {
    EXPECT_TRUE(covered({100, 100}, {110, 90}, 10, 10));
    EXPECT_TRUE(covered({100, 100}, {90, 110}, 10, 10));
    EXPECT_FALSE(covered({100, 100}, {110.5f, 100}, 10, 10));
}

TEST(TraceEveryLineCheck, ANeighbourUnderTheSameTouchWaitsForTheNextMove) {
    std::vector<Point> remaining = {{100, 100}, {102, 101}, {300, 300}};
    EXPECT_EQ(traceMove(remaining, {101, 100}, 10, 10), 1);
    EXPECT_EQ(traceMove(remaining, {101, 100}, 10, 10), 1);
    EXPECT_EQ(remaining.size(), 1u);
}

}  // namespace
