// The race's star bands, picture by picture, against the checkpoint counts
// they are set for.
#include <gtest/gtest.h>

#include "game/tables/race_star_band_table.h"
#include "game/tables/race_path_table.h"

namespace race_test {
namespace {

TEST(RaceStarBands, EveryPictureHasRisingBandsAFiveStarMarkBelowItsCountAndNoGaps) {
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        const std::optional<RaceStarBands> bands = raceStarBands(k);
        ASSERT_TRUE(bands);
        EXPECT_LT(bands->twoStars, bands->threeStars);
        EXPECT_LT(bands->threeStars, bands->fourStars);
        EXPECT_LT(bands->fourStars, bands->fiveStars);
        const int checkpoints = static_cast<int>(racePathList(k).size());
        EXPECT_LT(bands->fiveStars, checkpoints);
        // As the score grows the stars never go down, and each mark is where they go up.
        int previous = raceStarsForScore(k, 0);
        EXPECT_EQ(previous, 1);
        for (int score = 1; score <= checkpoints; ++score) {
            const int stars = raceStarsForScore(k, score);
            EXPECT_GE(stars, previous);
            const bool atAMark = score == bands->twoStars || score == bands->threeStars ||
                                 score == bands->fourStars || score == bands->fiveStars;
            EXPECT_EQ(stars > previous, atAMark) << score;
            previous = stars;
        }
        EXPECT_EQ(previous, 5);
    }
}

TEST(RaceStarBands, PicturesOutsideTheThirtyEarnNothing) {
    for (int k : {0, 31, -1}) {
        EXPECT_FALSE(raceStarBands(k)) << k;
        EXPECT_EQ(raceStarsForScore(k, 50), 0) << k;
    }
}

}  // namespace
}  // namespace race_test
