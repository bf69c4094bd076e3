#pragma once

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Node;

// Identity of a member-function callback, so that scheduling the same
// callback on the same node again can find the pending timer.
using CallbackKey = std::array<unsigned char, 2 * sizeof(void*)>;

struct TimerCallback {
    const void* target = nullptr;
    CallbackKey key{};
    std::function<void(float)> call;
    // Kept alive while its callback runs: a node may remove itself from its parent there.
    Ref* owner = nullptr;
};

template <class T>
Ref* timerOwner(T* target) {
    if constexpr (std::is_base_of_v<Ref, T>)
        return target;
    else
        return nullptr;
}

template <class T, class Fn>
CallbackKey callbackKey(Fn T::*member) {
    static_assert(sizeof(member) <= sizeof(CallbackKey));
    CallbackKey key{};
    std::memcpy(key.data(), &member, sizeof(member));
    return key;
}

template <class T>
TimerCallback makeTimerCallback(T* target, void (T::*member)(float)) {
    return {target, callbackKey(member), [target, member](float dt) { (target->*member)(dt); }, timerOwner(target)};
}

template <class T>
TimerCallback makeTimerCallback(T* target, void (T::*member)()) {
    return {target, callbackKey(member), [target, member](float) { (target->*member)(); }, timerOwner(target)};
}

// Per-frame timers owned by nodes.
//
// Timing rule: a timer starts its clock on the first scheduler update after it
// was created (that update only starts the clock), so a zero-delay timer runs on
// a following frame, never within the call that scheduled it. With delay > 0 the
// first run comes after `delay`, later runs every `interval`; with delay 0 the
// first run comes after `interval` (interval 0: every frame). `repeat` is the
// number of runs in all (0 counts as 1); kRepeatForever never ends.
//
// Scheduling a callback that is already scheduled on that target replaces its
// interval, repeat and delay, counting from now: there is never a second timer.
// Timers of a paused target (a node not in the running scene) do not count.
// Unscheduling from inside the callback, or unscheduling what is not
// scheduled, is harmless.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const CallbackKey& key);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const void* target, const CallbackKey& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    // Drops every timer (the director's teardown).
    void unscheduleAll();

    // Runs due timers; called once per frame by the director.
    void update(float dt);
    // Is any timer waiting to run (not paused, not unscheduled)?
    bool hasLiveTimers() const;

private:
    struct Timer {
        TimerCallback callback;
        float interval = 0;
        unsigned remaining = 0;
        float delay = 0;
        double elapsed = 0;
        bool started = false;
        bool usedDelay = false;
        bool paused = false;
        bool removed = false;
        unsigned generation = 0;
    };
    Timer* find(const void* target, const CallbackKey& key);
    const Timer* find(const void* target, const CallbackKey& key) const;
    void dropRemoved();

    std::vector<Timer*> timers_;
    bool updating_ = false;
    unsigned generation_ = 0;
};

}  // namespace engine
