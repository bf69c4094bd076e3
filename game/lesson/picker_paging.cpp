#include "game/lesson/picker_paging.h"

#include <algorithm>
#include <array>

namespace picker_paging {

namespace {

struct Thresholds {
    // x at or below which the strip moves on (page 1: strictly below).
    float next;
    // x above which it goes back a page.
    float previous;
};

// By page 1 to 8; page 1 never goes back, page 8 never moves on.
constexpr std::array<Thresholds, kPageCount> kThresholds{{
    {-200, 0},
    {-1224, -700},
    {-2248, -1600},
    {-3272, -2600},
    {-4296, -3700},
    {-5320, -4800},
    {-6344, -6000},
    {0, -7000},
}};

}  // namespace

int pageAtRest(float x) {
    for (int n = 1; n <= kPageCount; ++n) {
        const float rest = restX(n);
        if (rest - 1 < x && x <= rest + 1) return n;
    }
    return 0;
}

float settleX(int page, float x) {
    page = std::clamp(page, 1, kPageCount);
    const Thresholds& t = kThresholds[static_cast<std::size_t>(page - 1)];
    const bool moveOn = page == 1 ? x < t.next : page < kPageCount && x <= t.next;
    if (moveOn) return restX(page + 1);
    if (page > 1 && x > t.previous) return restX(page - 1);
    return restX(page);
}

}  // namespace picker_paging
