/*
 * Checks that finger ids count up from 0, that the smallest free one is given first, and that
 * unknown fingers yield no id.
 */
#include "host/desktop/finger_ids.h"

#include <gtest/gtest.h>

TEST(FingerIds, GiveTheLowestFreeIdAndReuseItOnceLifted) {
    FingerIds fingers;
    EXPECT_EQ(fingers.press(900), 0);
    EXPECT_EQ(fingers.press(-1), 1);
    EXPECT_EQ(fingers.press(77), 2);
    // A finger already down keeps its id.
    EXPECT_EQ(fingers.press(900), std::nullopt);
    EXPECT_EQ(fingers.find(77), 2);
    EXPECT_EQ(fingers.lift(-1), 1);
    EXPECT_EQ(fingers.find(-1), std::nullopt);
    // Ids 0 and 2 are still held, so the new finger fills the gap at 1.
    EXPECT_EQ(fingers.press(5), 1);
    EXPECT_EQ(fingers.lift(12345), std::nullopt);
    fingers.lift(900);
    fingers.lift(77);
    fingers.lift(5);
    EXPECT_TRUE(fingers.empty());
}
