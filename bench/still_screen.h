#pragma once

#include <benchmark/benchmark.h>

// A screen that stands still: after `settleSeconds` of frames the running
// scene is stepped as the window steps it (drawing only when the picture
// changes). Each iteration is one 1/60 s frame; the counters say how many
// frames a second were drawn and what share of one core the frames took.
void measureStillScreen(benchmark::State& state, float settleSeconds);
