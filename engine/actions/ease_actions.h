/*
 * Declares easing wrappers that change how an inner action progresses without changing its
 * duration. EaseAction holds the shared ownership and the forwarding of start and stop, and its
 * concrete subclasses supply a curve in update. create needs a non-null action and works on a
 * clone, so the given one stays free for other uses.
 */
#pragma once

#include "engine/actions/action.h"

namespace engine {

// Wraps an interval action and reshapes its progress curve.
class EaseAction : public IntervalAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    // Call once, before the action is started; a second call would overwrite inner_ without
    // releasing the first clone.
    void initWithAction(FiniteTimeAction* inner);
    FiniteTimeAction* inner_ = nullptr;
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(FiniteTimeAction* inner);
    void update(float progress) override;
    Action* clone() const override;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(FiniteTimeAction* inner);
    void update(float progress) override;
    Action* clone() const override;
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(FiniteTimeAction* inner);
    void update(float progress) override;
    Action* clone() const override;
};

class EaseElastic : public EaseAction {
public:
    float period() const { return period_; }

protected:
    // Length of one swing of the curve; it is a divisor, so it must not be zero.
    float period_ = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(FiniteTimeAction* inner, float period = 0.3f);
    void update(float progress) override;
    Action* clone() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(FiniteTimeAction* inner, float period = 0.3f);
    void update(float progress) override;
    Action* clone() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(FiniteTimeAction* inner, float period = 0.3f);
    void update(float progress) override;
    Action* clone() const override;
};

}  // namespace engine
