// The star rating of every lesson picture over its whole range of counts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/lesson/star_rating.h"

namespace {

// Checks starsForCount against a table of the thirty lesson pictures. Each row holds the counts at
// which two to five stars begin and the length of the full checkpoint list; expectedStars turns a
// row into the rating a count should earn, and the first test compares the two over a wide range
// of counts. The later tests state their stars as plain numbers, so a slip in expectedStars cannot
// hide a wrong rating there.
struct Row {
    const char* picture;
    // First count of 2, 3, 4 and 5 stars as the rating table gives them; 0: no band.
    std::array<int, 4> starts;
    int checkpoints;
};

// Row k - 1 is lesson picture k.
constexpr std::array<Row, 30> kRows{{
    {"pear", {11, 21, 31, 41}, 57},         {"elephant", {25, 45, 60, 85}, 101}, {"flower", {50, 70, 100, 120}, 137},
    {"apple", {11, 21, 31, 41}, 50},        {"candy", {11, 21, 31, 41}, 58},     {"snail", {35, 70, 110, 150}, 163},
    {"cherry", {15, 30, 45, 60}, 75},       {"dolphin", {25, 45, 70, 100}, 111}, {"tortoise", {25, 45, 70, 110}, 112},
    {"owl", {25, 50, 80, 115}, 126},        {"mashroom", {15, 30, 40, 55}, 65},  {"bird", {18, 35, 55, 75}, 87},
    {"snake", {35, 70, 100, 125}, 132},     {"train", {35, 65, 110, 140}, 152},  {"kitty", {15, 30, 50, 64}, 72},
    {"butterfly", {35, 70, 105, 155}, 160}, {"tomato", {20, 40, 60, 75}, 84},    {"pencil", {10, 25, 40, 55}, 60},
    {"cat", {32, 65, 100, 120}, 129},       {"raft", {11, 21, 30, 45}, 51},      {"banana", {8, 16, 0, 38}, 43},
    {"cake", {25, 50, 75, 90}, 99},         {"whale", {11, 20, 30, 44}, 47},     {"strawberry", {30, 60, 90, 111}, 119},
    {"car", {35, 70, 95, 115}, 123},        {"ball", {15, 30, 45, 62}, 69},      {"flower_pot", {25, 55, 75, 95}, 102},
    {"duck", {22, 45, 70, 85}, 91},         {"cap", {21, 40, 60, 75}, 79},       {"tree", {10, 19, 28, 38}, 42},
}};

// The stars a count must earn: the highest band it reaches, 1 below them all.
int expectedStars(const Row& row, int count) {
    int stars = 1;
    for (int band = 0; band < 4; ++band) {
        // Starts rise along a row, so a later band overrides an earlier one. Banana has 8, 16, 0
        // and 38: a count of 37 stays at 3 stars because the zero is skipped, and 38 jumps to 5.
        // Without the zero test, a count of 5 would reach the empty band and get 4.
        if (row.starts[band] != 0 && count >= row.starts[band]) stars = band + 2;
    }
    return stars;
}

TEST(StarBands, EveryCountOfEveryPictureFromBelowZeroToPastTheFullList) {
    for (int k = 1; k <= 30; ++k) {
        const Row& row = kRows[k - 1];
        // For apple, with its 50 checkpoints, this runs from -20 to 70, so both ends lie well
        // outside the counts a trace can give.
        for (int count = -20; count <= row.checkpoints + 20; ++count) {
            EXPECT_EQ(starsForCount(k, count), expectedStars(row, count)) << row.picture << " count " << count;
        }
    }
}

TEST(StarBands, AFullTraceEarnsFiveStarsAndNothingEarnsOneOnEveryPicture) {
    for (int k = 1; k <= 30; ++k) {
        const Row& row = kRows[k - 1];
        // Holds because each full list is at least as long as its five-star start, closely so for
        // tortoise with 112 against 110.
        EXPECT_EQ(starsForCount(k, row.checkpoints), 5) << row.picture;
        EXPECT_EQ(starsForCount(k, 0), 1) << row.picture;
        EXPECT_EQ(starsForCount(k, -1), 1) << row.picture;
        EXPECT_EQ(starsForCount(k, -1000), 1) << row.picture;
    }
}

struct Sample {
    int picture;
    int count;
    int stars;
};

TEST(StarBands, EdgesAndTheThreeGapsEarnTheBandBelow) {
    const Sample samples[] = {
        {1, 10, 1},  {1, 11, 2},  {1, 20, 2},  {1, 21, 3},  {1, 40, 4},  {1, 41, 5},  {4, 41, 5},
        {5, 10, 1},  {20, 19, 2}, {20, 20, 2}, {20, 21, 3}, {21, 15, 2}, {21, 16, 3}, {21, 17, 3},
        {21, 18, 3}, {21, 37, 3}, {21, 38, 5}, {28, 63, 3}, {28, 64, 3}, {28, 69, 3}, {28, 70, 4},
        {3, 119, 4}, {3, 120, 5}, {3, 137, 5}, {30, 42, 5},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(starsForCount(s.picture, s.count), s.stars) << "picture " << s.picture << " count " << s.count;
    }
}

TEST(StarBands, PicturesOutsideTheLessonsEarnNothing) {
    // 0 means there is no such picture, while a valid picture with nothing traced still gets 1.
    // The numbers 0 and 31 sit just outside the range 1 to 30.
    EXPECT_EQ(starsForCount(0, 50), 0);
    EXPECT_EQ(starsForCount(31, 50), 0);
    EXPECT_EQ(starsForCount(-3, 50), 0);
}

}  // namespace
