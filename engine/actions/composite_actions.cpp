/*
 * Combines finite actions into larger ones: one after another, side by side, or repeated a number
 * of times or without end. The factories clone their parts and retain the clones, and the
 * destructors release them. Sequence, Spawn and Repeat turn their progress back into time or
 * cycles and give the parts their own progress, while RepeatForever keeps a clock in step. A
 * part's update may run a callback that stops the composite, so the update loops compare target_
 * with a saved copy before going on.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_timing.h"

namespace engine {

namespace {

// Composites run private copies, so the given parts stay free for other uses.
FiniteTimeAction* ownedCopy(const FiniteTimeAction* action) {
    // clone returns an autoreleased object, so the retain is what keeps it alive until the
    // composite's destructor releases it.
    auto* copy = static_cast<FiniteTimeAction*>(action->clone());
    copy->retain();
    return copy;
}

std::vector<FiniteTimeAction*> ownedCopies(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions)
        if (action) copies.push_back(ownedCopy(action));
    return copies;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

float localProgress(double time, double start, float duration) {
    // A part without length is complete as soon as it is reached; this also avoids dividing by
    // zero.
    if (duration <= 0) return 1;
    return static_cast<float>(std::clamp((time - start) / duration, 0.0, 1.0));
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence;
    sequence->actions_ = ownedCopies(actions);
    float total = 0;
    // Parts of 1 s and 2 s give ends_ {1, 3} and a duration of 3 s.
    for (const FiniteTimeAction* part : sequence->actions_) {
        total += part->duration();
        sequence->ends_.push_back(total);
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = nullptr;
    currentIndex_ = 0;
}

void Sequence::stop() {
    if (current_) current_->stop();
    current_ = nullptr;
    IntervalAction::stop();
}

void Sequence::update(float progress) {
    Node* target = target_;
    bool atEnd = progress >= 1;
    // With ends_ {1, 3}, progress 0.5 is 1.5 s: the first part gets 1 and stops, then the second
    // starts and gets (1.5 - 1) / 2 = 0.25.
    double time = static_cast<double>(progress) * duration_;
    // Parts are run strictly in order; a long frame finishes every part it
    // passes, so callbacks on the way are never skipped.
    while (currentIndex_ < static_cast<int>(actions_.size())) {
        FiniteTimeAction* part = actions_[currentIndex_];
        double start = currentIndex_ == 0 ? 0.0 : ends_[currentIndex_ - 1];
        // Eased progress can fall back below an earlier value; a part whose start lies ahead then
        // waits, and finished parts are not rewound.
        if (!atEnd && time + kTimeEpsilon < start) return;
        if (!current_) {
            current_ = part;
            part->startWithTarget(target);
        }
        bool finishes = atEnd || time + kTimeEpsilon >= ends_[currentIndex_];
        part->update(finishes ? 1.0f : localProgress(time, start, part->duration()));
        // A callback may have stopped this sequence (the node's actions were
        // stopped, or the node was cleaned up).
        if (target_ != target || current_ != part) return;
        if (!finishes) return;
        part->stop();
        current_ = nullptr;
        ++currentIndex_;
    }
}

Action* Sequence::clone() const { return create(actions_); }

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* spawn = new Spawn;
    spawn->actions_ = ownedCopies(std::vector<FiniteTimeAction*>(actions));
    float longest = 0;
    for (const FiniteTimeAction* part : spawn->actions_) longest = std::max(longest, part->duration());
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* part : actions_) part->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ is sized by startWithTarget, so a start must come before stop.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

void Spawn::update(float progress) {
    Node* target = target_;
    double time = static_cast<double>(progress) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i];
        // A 1 s part beside a 2 s one finishes at progress 0.5 and is skipped from then on.
        bool finishes = progress >= 1 || time + kTimeEpsilon >= part->duration();
        part->update(finishes ? 1.0f : localProgress(time, 0, part->duration()));
        if (target_ != target) return;  // stopped from a callback
        if (finishes) {
            finished_[i] = true;
            part->stop();
        }
    }
}

Action* Spawn::clone() const {
    auto* spawn = new Spawn;
    spawn->actions_ = ownedCopies(actions_);
    spawn->initWithDuration(duration_);
    spawn->autorelease();
    return spawn;
}

// The action must not be null: it is cloned and its duration read without a check. Zero times
// gives a zero duration and never starts the inner action.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat;
    repeat->inner_ = ownedCopy(action);
    repeat->times_ = times;
    repeat->initWithDuration(action->duration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    IntervalAction::stop();
}

void Repeat::update(float progress) {
    Node* target = target_;
    // With three times and progress 0.5, cycles is 1.5: one round is completed and the next runs
    // at 0.5. The tolerance below is in cycles here, not seconds.
    double cycles = progress >= 1 ? times_ : static_cast<double>(progress) * times_;
    while (completed_ < times_ && cycles + kTimeEpsilon >= completed_ + 1) {
        inner_->update(1);
        if (target_ != target) return;  // stopped from a callback
        // The stop and restart let the inner action read the node's state afresh, so a MoveBy
        // continues from where the last round ended.
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(std::clamp(cycles - completed_, 0.0, 1.0)));
}

bool Repeat::isDone() const { return IntervalAction::isDone() && completed_ >= times_; }

Action* Repeat::clone() const { return create(inner_, times_); }

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever;
    repeat->inner_ = ownedCopy(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    // The first frame's dt is dropped, so the inner action begins at progress 0 rather than part
    // way in.
    if (firstStep_) {
        firstStep_ = false;
    } else {
        elapsed_ += dt;
    }
    double length = inner_->duration();
    // Time past the end of a cycle carries into the next, so a long-running
    // blink stays on its beat. A cycle without length runs once per frame.
    while (elapsed_ + kTimeEpsilon >= length) {
        // A 0.5 s cycle at 0.4 s with a dt of 0.3 reaches 0.7: one cycle ends, 0.2 carries over,
        // and the inner action gets 0.4.
        inner_->update(1);
        if (target_ != target) return;  // stopped from a callback
        inner_->stop();
        inner_->startWithTarget(target);
        elapsed_ = std::max(0.0, elapsed_ - length);
        if (length <= 0) return;
    }
    inner_->update(static_cast<float>(elapsed_ / length));
}

Action* RepeatForever::clone() const { return create(inner_); }

}  // namespace engine
