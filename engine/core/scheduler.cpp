#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame times add up with rounding; a due time this close counts as reached.
constexpr double kDueEpsilon = 1e-5;
}  // namespace

Scheduler::~Scheduler() {
    for (Timer* timer : timers_) delete timer;
}

Scheduler::Timer* Scheduler::find(const void* target, const CallbackKey& key) {
    for (Timer* timer : timers_)
        if (!timer->removed && timer->callback.target == target && timer->callback.key == key) return timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const CallbackKey& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, bool paused) {
    Timer* timer = find(callback.target, callback.key);
    if (!timer) {
        timer = new Timer;
        timers_.push_back(timer);
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(interval, 0.0f);
    timer->remaining = std::max(repeat, 1u);
    timer->delay = std::max(delay, 0.0f);
    timer->elapsed = 0;
    timer->usedDelay = false;
    timer->paused = paused;
    timer->generation = ++generation_;
    // Inside a pass the clock starts now and the rest of the pass skips the
    // timer; otherwise the next pass starts the clock. Either way the first
    // run comes on a later frame.
    timer->started = updating_;
}

void Scheduler::unschedule(const void* target, const CallbackKey& key) {
    if (Timer* timer = find(target, key)) timer->removed = true;
    if (!updating_) dropRemoved();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer* timer : timers_)
        if (timer->callback.target == target) timer->removed = true;
    if (!updating_) dropRemoved();
}

void Scheduler::unscheduleAll() {
    for (Timer* timer : timers_) timer->removed = true;
    if (!updating_) dropRemoved();
}

bool Scheduler::isScheduled(const void* target, const CallbackKey& key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const void* target) {
    for (Timer* timer : timers_)
        if (timer->callback.target == target) timer->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (Timer* timer : timers_)
        if (timer->callback.target == target) timer->paused = false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    const unsigned passStart = generation_;
    // By index: callbacks may schedule timers, which are appended.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i];
        if (timer->removed || timer->paused || timer->generation > passStart) continue;
        if (!timer->started) {
            timer->started = true;
            continue;
        }
        timer->elapsed += dt;
        double due = (!timer->usedDelay && timer->delay > 0) ? timer->delay : timer->interval;
        if (timer->elapsed + kDueEpsilon < due) continue;
        float sinceLastRun = static_cast<float>(timer->elapsed);
        // A late frame's surplus carries to the next run; an every-frame timer has none.
        timer->elapsed = due > 0 ? std::max(0.0, timer->elapsed - due) : 0.0;
        timer->usedDelay = true;
        // Settled before the call, so the callback sees itself as it will be
        // afterwards and may unschedule or reschedule itself.
        if (timer->remaining != kRepeatForever && --timer->remaining == 0) timer->removed = true;
        auto call = timer->callback.call;
        Ref* owner = timer->callback.owner;
        if (owner) owner->retain();
        call(sinceLastRun);
        if (owner) owner->release();
    }
    updating_ = false;
    dropRemoved();
}

void Scheduler::dropRemoved() {
    auto kept = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer* timer) { return !timer->removed; });
    for (auto it = kept; it != timers_.end(); ++it) delete *it;
    timers_.erase(kept, timers_.end());
}

bool Scheduler::hasLiveTimers() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer* timer) { return !timer->removed && !timer->paused; });
}

}  // namespace engine
