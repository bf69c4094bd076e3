#include "game/lesson/star_rating.h"

#include <array>

namespace {

// Lowest count for 2, 3, 4 and 5 stars, by picture. The banana has no band of
// its own for 4 stars: its 5-star start stands in for it.
constexpr std::array<std::array<int, 4>, 30> kBandStarts{{
    {11, 21, 31, 41},    // 1 pear
    {25, 45, 60, 85},    // 2 elephant
    {50, 70, 100, 120},  // 3 flower
    {11, 21, 31, 41},    // 4 apple
    {11, 21, 31, 41},    // 5 candy
    {35, 70, 110, 150},  // 6 snail
    {15, 30, 45, 60},    // 7 cherry
    {25, 45, 70, 100},   // 8 dolphin
    {25, 45, 70, 110},   // 9 tortoise
    {25, 50, 80, 115},   // 10 owl
    {15, 30, 40, 55},    // 11 mashroom
    {18, 35, 55, 75},    // 12 bird
    {35, 70, 100, 125},  // 13 snake
    {35, 65, 110, 140},  // 14 train
    {15, 30, 50, 64},    // 15 kitty
    {35, 70, 105, 155},  // 16 butterfly
    {20, 40, 60, 75},    // 17 tomato
    {10, 25, 40, 55},    // 18 pencil
    {32, 65, 100, 120},  // 19 cat
    {11, 21, 30, 45},    // 20 raft
    {8, 16, 38, 38},     // 21 banana
    {25, 50, 75, 90},    // 22 cake
    {11, 20, 30, 44},    // 23 whale
    {30, 60, 90, 111},   // 24 strawberry
    {35, 70, 95, 115},   // 25 car
    {15, 30, 45, 62},    // 26 ball
    {25, 55, 75, 95},    // 27 flower_pot
    {22, 45, 70, 85},    // 28 duck
    {21, 40, 60, 75},    // 29 cap
    {10, 19, 28, 38},    // 30 tree
}};

}  // namespace

int starsForCount(int picture, int count) {
    if (picture < 1 || picture > static_cast<int>(kBandStarts.size())) return 0;
    int stars = 1;
    for (int start : kBandStarts[static_cast<std::size_t>(picture - 1)]) {
        if (count >= start) ++stars;
    }
    return stars;
}
