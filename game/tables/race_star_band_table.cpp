/*
 * Rates a race score by fetching the picture's row of four rising thresholds and testing them from
 * the highest down. The range check on k sits in the row lookup, which the rating goes through as
 * well, so the table is never indexed outside its rows.
 */
#include "game/tables/race_star_band_table.h"

#include <array>

namespace {

// Position is the key: picture k is row k - 1, so rows must not be reordered.
constexpr std::array<RaceStarBands, 30> kRaceStarBandTable{{
    {20, 35, 50, 64},      // 1: 70 checkpoints per player
    {30, 60, 90, 110},     // 2: 118
    {35, 65, 100, 125},    // 3: 135
    {25, 50, 70, 90},      // 4: 100
    {25, 50, 75, 95},      // 5: 103
    {50, 105, 160, 215},   // 6: 227
    {20, 40, 60, 80},      // 7: 88
    {35, 70, 110, 150},    // 8: 157
    {55, 110, 180, 225},   // 9: 237
    {40, 75, 120, 160},    // 10: 168
    {30, 60, 90, 110},     // 11: 121
    {35, 75, 110, 145},    // 12: 154
    {55, 110, 170, 205},   // 13: 214
    {55, 110, 170, 205},   // 14: 221
    {60, 130, 200, 260},   // 15: 274
    {30, 60, 90, 110},     // 16: 118
    {20, 40, 60, 80},      // 17: 95
    {55, 110, 170, 205},   // 18: 225
    {35, 70, 110, 150},    // 19: 157
    {30, 60, 90, 110},     // 20: 113
    {35, 65, 100, 125},    // 21: 140
    {35, 65, 100, 125},    // 22: 139
    {25, 50, 70, 90},      // 23: 97
    {50, 100, 150, 185},   // 24: 193
    {40, 80, 120, 170},    // 25: 178
    {25, 50, 70, 90},      // 26: 96
    {35, 65, 100, 125},    // 27: 143
    {30, 60, 90, 120},     // 28: 126
    {30, 60, 90, 120},     // 29: 123
    {15, 25, 40, 58},      // 30: 64
}};

}  // namespace

std::optional<RaceStarBands> raceStarBands(int k) {
    if (k < 1 || k > static_cast<int>(kRaceStarBandTable.size())) return std::nullopt;
    return kRaceStarBandTable[static_cast<std::size_t>(k - 1)];
}

int raceStarsForScore(int k, int score) {
    const std::optional<RaceStarBands> bands = raceStarBands(k);
    if (!bands) return 0;
    // Highest band first, since a score that reaches it passes the lower tests too. For picture 1,
    // 64 gives 5, 63 gives 4, and 19 or less gives 1.
    if (score >= bands->fiveStars) return 5;
    if (score >= bands->fourStars) return 4;
    if (score >= bands->threeStars) return 3;
    if (score >= bands->twoStars) return 2;
    return 1;
}
