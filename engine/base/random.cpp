/*
 * One shared generator, seeded with 1 until reseeded, feeds both draws, so each call moves the
 * sequence for both.
 */
#include "engine/base/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 source(1u);
    return source;
}
}  // namespace

void seedRandom(uint32_t seed) { generator().seed(seed); }

int randomInt() { return static_cast<int>(generator()() >> 1); }

// The 24 bits kept fit a float exactly, so the largest result is 16777215 / 16777216 and never
// rounds to 1.
float randomUnit() { return static_cast<float>(generator()() >> 8) / 16777216.0f; }

}  // namespace engine
