/*
 * Reshapes the progress of an inner action. EaseAction owns a clone of it, takes over its
 * duration, and forwards start and stop; update in the subclasses runs the progress through a
 * curve and passes the result to the inner update. The back and elastic curves can leave the range
 * 0 to 1, and the value is handed on unclamped, so a move can swing past its end while its
 * duration stays the same.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Starts by going the wrong way: backIn(0.5) is 0.25 * (1.35079 - 1.70158), about -0.088, while
// backIn(1) is 1.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

// The mirror of backIn: backOut(0.5) is about 1.088, past the end before settling on 1.
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

// Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * t * t * ((s + 1) * t - s);
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// The elastic curves pass exactly through both ends.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of shift puts the sine at -1 as t nears 1, so the curve runs into 1 there
    // without a jump.
    const float shift = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float shift = period / 4;
    // t now runs from -1 to 1, so a period of 0.3 covers 0.15 of the progress.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / period) * 0.5f + 1;
}

}  // namespace

EaseAction::~EaseAction() {
    // inner_ is null until initWithAction has run.
    if (inner_) inner_->release();
}

void EaseAction::initWithAction(FiniteTimeAction* inner) {
    // Like the composites, an easing runs its own copy of the inner action.
    inner_ = static_cast<FiniteTimeAction*>(inner->clone());
    inner_->retain();
    initWithDuration(inner_->duration());
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

EaseBackIn* EaseBackIn::create(FiniteTimeAction* inner) {
    auto* ease = new EaseBackIn;
    ease->initWithAction(inner);
    ease->autorelease();
    return ease;
}
void EaseBackIn::update(float progress) { inner_->update(backIn(progress)); }
Action* EaseBackIn::clone() const { return create(inner_); }

EaseBackOut* EaseBackOut::create(FiniteTimeAction* inner) {
    auto* ease = new EaseBackOut;
    ease->initWithAction(inner);
    ease->autorelease();
    return ease;
}
void EaseBackOut::update(float progress) { inner_->update(backOut(progress)); }
Action* EaseBackOut::clone() const { return create(inner_); }

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* inner) {
    auto* ease = new EaseBackInOut;
    ease->initWithAction(inner);
    ease->autorelease();
    return ease;
}
void EaseBackInOut::update(float progress) { inner_->update(backInOut(progress)); }
Action* EaseBackInOut::clone() const { return create(inner_); }

EaseElasticIn* EaseElasticIn::create(FiniteTimeAction* inner, float period) {
    auto* ease = new EaseElasticIn;
    ease->initWithAction(inner);
    ease->period_ = period;
    ease->autorelease();
    return ease;
}
void EaseElasticIn::update(float progress) { inner_->update(elasticIn(progress, period_)); }
// The period goes along, or the copy would fall back to the default.
Action* EaseElasticIn::clone() const { return create(inner_, period_); }

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* inner, float period) {
    auto* ease = new EaseElasticOut;
    ease->initWithAction(inner);
    ease->period_ = period;
    ease->autorelease();
    return ease;
}
void EaseElasticOut::update(float progress) { inner_->update(elasticOut(progress, period_)); }
Action* EaseElasticOut::clone() const { return create(inner_, period_); }

EaseElasticInOut* EaseElasticInOut::create(FiniteTimeAction* inner, float period) {
    auto* ease = new EaseElasticInOut;
    ease->initWithAction(inner);
    ease->period_ = period;
    ease->autorelease();
    return ease;
}
void EaseElasticInOut::update(float progress) { inner_->update(elasticInOut(progress, period_)); }
Action* EaseElasticInOut::clone() const { return create(inner_, period_); }

}  // namespace engine
