// The picker strip's rest pages and where a released drag settles.
#include <gtest/gtest.h>

#include "game/lesson/picker_paging.h"

namespace {

using picker_paging::pageAtRest;
using picker_paging::settleX;

struct SettleCase {
    int page;
    float releasedAt;
    float settlesAt;
};

TEST(PickerPaging, ReleasesSettleByThePageTheDragBeganOn) {
    // From pages 2 to 7 a drag of 200 units left moves on, from page 1 only more than 200: page 2
    // rests at -1024, so -1224 goes on to -2048 and -1223 returns. The limit for going back
    // differs by page, 324 units on page 2 but 144 on page 7. However far the drag, it turns one
    // page at most.
    const SettleCase cases[] = {
        {1, -200, 0},      {1, -200.5f, -1024}, {1, 300, 0},       {1, -5000, -1024}, {2, -1224, -2048},
        {2, -1223, -1024}, {2, -700, -1024},    {2, -699, 0},      {3, -2248, -3072}, {3, -1600, -2048},
        {3, -1599, -1024}, {4, -3272, -4096},   {4, -2600, -3072}, {4, -2599, -2048}, {5, -4296, -5120},
        {5, -3700, -4096}, {5, -3699, -3072},   {6, -5320, -6144}, {6, -4800, -5120}, {6, -4799, -4096},
        {7, -6344, -7168}, {7, -6000, -6144},   {7, -5999, -5120}, {8, -7000, -7168}, {8, -6999, -6144},
        {8, -9000, -7168}, {8, -2000, -6144},   {2, -4000, -2048},
    };
    for (const SettleCase& c : cases) {
        EXPECT_FLOAT_EQ(settleX(c.page, c.releasedAt), c.settlesAt) << "page " << c.page << " at " << c.releasedAt;
    }
}

TEST(PickerPaging, APageIsAtRestWithinOneUnitOfItsPlace) {
    EXPECT_EQ(pageAtRest(0), 1);
    EXPECT_EQ(pageAtRest(1), 1);
    EXPECT_EQ(pageAtRest(-0.99f), 1);
    // The result 0 means no page is at rest. The lower bound is exclusive, though 1 above still
    // counts.
    EXPECT_EQ(pageAtRest(-1), 0);
    EXPECT_EQ(pageAtRest(1.5f), 0);
    EXPECT_EQ(pageAtRest(-1024), 2);
    EXPECT_EQ(pageAtRest(-7168), 8);
    EXPECT_EQ(pageAtRest(-500), 0);
}

}  // namespace
