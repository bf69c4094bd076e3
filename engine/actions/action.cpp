#include "engine/actions/action.h"

#include <algorithm>

#include "engine/actions/action_timing.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void IntervalAction::initWithDuration(float duration) { duration_ = std::max(duration, 0.0f); }

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void IntervalAction::step(float dt) {
    // The first step only starts the clock, so an action started during a
    // frame shows its start values in that frame.
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
        if (elapsed_ + kTimeEpsilon >= duration_) elapsed_ = std::max<double>(elapsed_, duration_);
    }
    update(duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    done_ = true;
    update(1);
}

}  // namespace engine
