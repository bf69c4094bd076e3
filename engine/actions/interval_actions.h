/*
 * Declares the timed actions that change a node's position, scale, rotation or opacity. The To
 * forms store an absolute goal and the By forms a change relative to the node at start, while
 * FadeIn and FadeOut use fixed ends. Objects come from create, and startWithTarget has to run
 * before update, which works from the node and the starting values set there.
 */
#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    // end_ is fixed by create; start_ is taken anew at each start, so the action can be run again
    // from elsewhere.
    Vec2 end_, start_;
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    // delta_ is an offset, so repeated runs carry the node further, while a repeated MoveTo ends
    // in the same place.
    Vec2 delta_, start_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    // The x and y scales run separately; the one-value create gives both the same goal.
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Scales by a factor of the scale at start.
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    float factorX_ = 1, factorY_ = 1, startX_ = 1, startY_ = 1;
};

// Degrees, positive clockwise. RotateTo takes the shorter way round.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    // delta_ is the signed turn worked out at start; end_ is kept to set the exact final angle.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Turns by the full signed angle without wrapping, so 720 makes two full turns.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    float delta_ = 0, start_ = 0;
};

// Parabolic hops: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

protected:
    // Protected because JumpTo fills delta_ at its start and reuses this class's update.
    Vec2 delta_, start_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    Vec2 end_;
};

// Always from 0 to 255, whatever the opacity at start.
class FadeIn : public IntervalAction {
public:
    static FadeIn* create(float duration);
    void update(float progress) override;
    Action* clone() const override;
};

// Always from 255 to 0, whatever the opacity at start.
class FadeOut : public IntervalAction {
public:
    static FadeOut* create(float duration);
    void update(float progress) override;
    Action* clone() const override;
};

// Fades from the opacity the node has at start, unlike FadeIn and FadeOut.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* clone() const override;

private:
    unsigned char end_ = 255, start_ = 255;
};

// Changes nothing on the node; its duration makes a gap between the parts of a Sequence.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    Action* clone() const override;
};

}  // namespace engine
