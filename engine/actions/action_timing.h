#pragma once

namespace engine {

// Frame times are float sums; a duration counts as reached when the clock is
// this close to it, so a 1 s action at 60 frames a second ends on frame 60.
inline constexpr double kTimeEpsilon = 1e-5;

}  // namespace engine
