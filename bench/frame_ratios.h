#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Frame benchmarks compare themselves with a peer from the same run: each
// records its fastest time per iteration under its name, and a later one sets
// its time over the peer's as a counter (absent when the peer did not run).
class LoopClock {
public:
    explicit LoopClock(std::string name) : name_(std::move(name)) {}
    // Just before and just after the timed loop.
    void start();
    void stop(const benchmark::State& state);
    // Sets `counter` to this loop's time over the peer's fastest.
    void counterOverPeer(benchmark::State& state, const std::string& peer, const char* counter) const;

private:
    std::string name_;
    double started_ = 0;
    double perIteration_ = 0;
};
