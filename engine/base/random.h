#pragma once

#include <cstdint>

namespace engine {

// The game's one random source; the host seeds it so runs replay exactly.
void seedRandom(uint32_t seed);
// A non-negative number in [0, 2^31), like the C library's rand().
int randomInt();
// Uniform in [0, 1).
float randomUnit();

}  // namespace engine
