/*
 * Runs the scene until it settles, then times stepped frames and reports draws and CPU use against
 * game time, not wall time.
 */
#include "bench/still_screen.h"

#include <ctime>

#include "engine/core/director.h"

void measureStillScreen(benchmark::State& state, float settleSeconds) {
    constexpr float kFrame = 1.0f / 60;
    engine::Director& director = engine::Director::instance();
    for (float t = 0; t < settleSeconds; t += kFrame) director.stepDrawingIfChanged(kFrame);
    long frames = 0, drawn = 0;
    std::clock_t start = std::clock();
    for (auto _ : state) {
        drawn += director.stepDrawingIfChanged(kFrame) ? 1 : 0;
        ++frames;
    }
    double cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // 600 iterations count as 10 s of game time, so 30 draws give 3 per second and 0.5 CPU seconds
    // give 5 percent.
    double gameSeconds = frames * static_cast<double>(kFrame);
    state.counters["drawn_per_second"] = gameSeconds > 0 ? drawn / gameSeconds : 0;
    state.counters["core_percent"] = gameSeconds > 0 ? 100 * cpuSeconds / gameSeconds : 0;
}
