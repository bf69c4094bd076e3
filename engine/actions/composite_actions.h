#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Runs its actions one after another. Holds the given actions and runs copies.
class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Action* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  // cumulative end time of each part
    FiniteTimeAction* current_ = nullptr;  // the part started and not finished
    int currentIndex_ = 0;                 // the first part not finished
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Action* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    bool isDone() const override;
    Action* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    double elapsed_ = 0;  // within the current cycle
    bool firstStep_ = true;
};

}  // namespace engine
