#pragma once

#include <optional>

// The race's rating: for each race picture 1 to 30, the lowest score that
// earns 2, 3, 4 and 5 stars; both players of a race are rated by the same
// row. Each 5-star threshold lies a little below the picture's checkpoint
// count, so a player need not trace every checkpoint.
struct RaceStarBands {
    int twoStars;
    int threeStars;
    int fourStars;
    int fiveStars;
};

// The row of race picture k, or nothing for any other k.
std::optional<RaceStarBands> raceStarBands(int k);

// Stars 1 to 5 for a score on race picture k: the highest band it reaches, 1
// below the 2-star band; 0 for a picture outside 1 to 30.
int raceStarsForScore(int k, int score);
