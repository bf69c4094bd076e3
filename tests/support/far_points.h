#pragma once

#include <vector>

#include "engine/base/geometry.h"

// Points far outside the window, in design units, as a broken or hostile host
// may report a finger's: straight out from `start` along each axis, and off
// both axes at once; some farther than an integer counts, some as far as a
// float goes.
namespace test_support {

struct FarPoint {
    const char* name;
    engine::Vec2 at;
};

inline std::vector<FarPoint> farPointsAround(engine::Vec2 start) {
    return {
        {"far above", {start.x, 2.1e9f}},
        {"far below", {start.x, -2.1e9f}},
        {"far right", {2.1e9f, start.y}},
        {"far left, farther than an int counts", {-3e9f, start.y}},
        {"far above and to the right", {4e9f, 5e9f}},
        {"far below and to the left", {-4e9f, -5e9f}},
        {"farther right than a 64-bit integer counts", {1e19f, start.y}},
        {"as far up as a float goes", {start.x, 3.4e38f}},
        {"as far down as a float goes", {start.x, -3.4e38f}},
    };
}

}  // namespace test_support
