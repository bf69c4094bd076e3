/*
 * Animates a node's position, scale, rotation or opacity over a duration, or just waits. A factory
 * stores the goal, startWithTarget reads the node's current state where the action needs a
 * starting point, and update works out the value for the given progress from those two. Values are
 * computed from the start rather than added frame by frame, so rounding does not build up, and of
 * two moves running on one node the later one wins. clone passes on the settings but not the
 * captured start, so a copy begins afresh.
 */
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {

// Not clamped: progress outside 0 to 1, as the back and elastic easings can produce, extrapolates
// past the ends.
float lerp(float from, float to, float progress) { return from + (to - from) * progress; }

// From 0 to 255 at progress 0.5 gives 127.5, rounded to 128. The clamp comes before the cast
// because an eased progress of 1.2 gives 306, which would wrap to 50.
uint8_t opacityAt(float from, float to, float progress) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(from, to, progress)), 0L, 255L));
}

// Hands the new action to autorelease and keeps its exact type; a caller that stores it must
// retain it.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo;
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at start, not at creation, so a move inside a Sequence sets off from where the part
    // before it left the node.
    start_ = target->position();
}

void MoveTo::update(float progress) {
    target_->setPosition(Vec2{lerp(start_.x, end_.x, progress), lerp(start_.y, end_.y, progress)});
}

Action* MoveTo::clone() const { return create(duration_, end_); }

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy;
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(float progress) { target_->setPosition(start_ + delta_ * progress); }

Action* MoveBy::clone() const { return create(duration_, delta_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo;
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float progress) {
    target_->setScale(lerp(startX_, endX_, progress), lerp(startY_, endY_, progress));
}

Action* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy;
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return autoreleased(action);
}

void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleBy::update(float progress) {
    // The goal is a multiple of the starting scale: from 2 with factor 1.5 it ends at 3, passing
    // 2.5 halfway.
    target_->setScale(lerp(startX_, startX_ * factorX_, progress), lerp(startY_, startY_ * factorY_, progress));
}

Action* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo;
    action->initWithDuration(duration);
    action->end_ = angle;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
    // The shorter way round: the turn lies in [-180, 180).
    delta_ = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign of its input, so going from 350 to 10 it gives -340, which becomes 20. A
    // half turn of 180 becomes -180 and goes the negative way.
    if (delta_ >= 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float progress) {
    // At the end the angle is exactly the one asked for, not an equivalent one.
    target_->setRotation(progress >= 1 ? end_ : start_ + delta_ * progress);
}

Action* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float angle) {
    auto* action = new RotateBy;
    action->initWithDuration(duration);
    action->delta_ = angle;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float progress) { target_->setRotation(start_ + delta_ * progress); }

Action* RotateBy::clone() const { return create(duration_, delta_); }

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* action = new JumpBy;
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    // Zero or negative counts become one hop, so the arc is kept.
    action->jumps_ = std::max(jumps, 1);
    return autoreleased(action);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void JumpBy::update(float progress) {
    // Each hop is a parabola of the given height; the hops share the travel.
    float hop = progress >= 1 ? 0 : std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top equal to height_: two jumps at
    // progress 0.25 give hop 0.5 and the full lift.
    float lift = height_ * 4 * hop * (1 - hop);
    target_->setPosition(Vec2{start_.x + delta_.x * progress, start_.y + delta_.y * progress + lift});
}

Action* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* action = new JumpTo;
    action->initWithDuration(duration);
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 1);
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The travel depends on where the node is, so it is worked out anew at each start; the
    // inherited update then does the rest.
    delta_ = end_ - start_;
}

// Without this override the copy would be a JumpBy with the last delta_ instead of a jump to end_.
Action* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    action->initWithDuration(duration);
    return autoreleased(action);
}

// No start is read: a node at opacity 100 drops to 0 at progress 0.
void FadeIn::update(float progress) { target_->setOpacity(opacityAt(0, 255, progress)); }

Action* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    action->initWithDuration(duration);
    return autoreleased(action);
}

void FadeOut::update(float progress) { target_->setOpacity(opacityAt(255, 0, progress)); }

Action* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* action = new FadeTo;
    action->initWithDuration(duration);
    action->end_ = opacity;
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float progress) { target_->setOpacity(opacityAt(start_, end_, progress)); }

Action* FadeTo::clone() const { return create(duration_, end_); }

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    action->initWithDuration(duration);
    return autoreleased(action);
}

Action* DelayTime::clone() const { return create(duration_); }

}  // namespace engine
