/*
 * Times benchmark loops on the steady clock and keeps each name's fastest time per iteration in
 * one map for the whole process, from which later loops take their peer's time.
 */
#include "bench/frame_ratios.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

std::map<std::string, double>& fastest() {
    static std::map<std::string, double> seconds;
    return seconds;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void LoopClock::start() { started_ = now(); }

void LoopClock::stop(const benchmark::State& state) {
    if (state.iterations() == 0) return;
    perIteration_ = (now() - started_) / static_cast<double>(state.iterations());
    auto [place, fresh] = fastest().emplace(name_, perIteration_);
    // emplace leaves an existing entry alone, so a repeated run keeps the smaller: 4 ms, then 3
    // ms, leaves 3 ms.
    if (!fresh) place->second = std::min(place->second, perIteration_);
}

void LoopClock::counterOverPeer(benchmark::State& state, const std::string& peer, const char* counter) const {
    auto found = fastest().find(peer);
    if (found == fastest().end() || found->second <= 0 || perIteration_ <= 0) return;
    state.counters[counter] = perIteration_ / found->second;
}
