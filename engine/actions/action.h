#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// A timed change applied to one node. Created autoreleased by each class's
// create(); the node that runs it holds it until it is done or stopped.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds; called once per frame by the action manager.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy, not yet started, autoreleased (Sequence, Repeat, Spawn and
    // the easings run copies of their parts, so one action object may be given
    // to several nodes).
    virtual Action* clone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

// An action with a duration; update(t) receives the eased progress 0..1.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    virtual void update(float progress) = 0;

protected:
    float duration_ = 0;
};

// Interval actions spread update(0..1) over their duration.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && !firstStep_; }
    float elapsed() const { return static_cast<float>(elapsed_); }

protected:
    void initWithDuration(float duration);
    // Double: a second of 1/60 s float steps must add up to a second.
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// Instant actions do their work in update(1) on their first step.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
