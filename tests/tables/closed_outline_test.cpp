// Every coloured picture, the picker's cards and the race pictures, has a
// line wherever a fill meets the paper: where there is none, a child sees a
// shape with no edge to follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/tables/lesson_step_table.h"
#include "tables/open_edge.h"
#include "tables/picture_lines.h"

namespace {

// The share of a silhouette's edge that may be left open: a few pixels
// where two outlines meet at a sharp corner.
constexpr double kMostOpen = 0.005;

struct ColouredPicture {
    const char* kind;
    const char* prefix;
    bool (*measure)(const std::string&, double, OpenEdge&);
    // The widest the outline comes out, in pixels (cards and race pictures
    // are drawn wide along x for the squeeze they are shown with).
    double lineWidth;
};

constexpr ColouredPicture kColoured[] = {
    {"card", "/level_screen_", measureCard, 4.6},
    {"race", "/VS_main_", measureRacePicture, 6.3},
};

class ClosedOutline : public testing::TestWithParam<int> {};

TEST_P(ClosedOutline, NoFillMeetsThePaperWithoutAnEdge) {
    const int k = GetParam();
    for (const ColouredPicture& picture : kColoured) {
        OpenEdge edge;
        const std::string path = pictureAssetsDir() + picture.prefix + std::to_string(k) + ".png";
        ASSERT_TRUE(picture.measure(path, picture.lineWidth, edge)) << path;
        ASSERT_GT(edge.edgePixels, 0) << path;
        // The figures, for a look over all thirty.
        std::printf("%s %2d %-28s open %5.1f %%\n", picture.kind, k, lessonStepRow(k)->smallFormat,
                    100 * edge.share());
        EXPECT_LE(edge.share(), kMostOpen) << path << ": " << 100 * edge.share() << " % of the edge open, first at ("
                                           << edge.firstOpenX << ", " << edge.firstOpenY << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllThirty, ClosedOutline, testing::Range(1, 31));

}  // namespace
