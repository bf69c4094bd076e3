// The race's touches. Each of the first two fingers belongs to the half it
// came down on: it draws on that half's canvas and traces that half's
// checkpoints until it is lifted, whatever the other finger does. A finish
// knob follows the finger that came down on it.
#include <initializer_list>

#include "Classes/CheckpointTrace.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/TwoPlayer.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/point_array.h"
#include "engine/core/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

// Points on the dividing line count as left.
constexpr float kDividingX = 512;
// The second sparkle sits this far right of its finger.
constexpr float kSecondSparkleShift = 44;

// How each knob is dragged home, in design x.
struct KnobTrack {
    float lowest;
    float highest;
    // Finishes once dragged beyond this, towards its end position.
    float finish;
    bool finishesAbove;
    engine::Vec2 end;
};
constexpr KnobTrack kKnobTracks[TwoPlayer::kPlayers]{
    {156, 220, 200, true, {325, 686}},
    {750, 822, 770, false, {653, 690}},
};
constexpr float kKnobHomeSeconds = 0.1f;

bool tracked(const engine::Touch* touch) { return touch->id() >= 0 && touch->id() < TwoPlayer::kTouchSlots; }

std::size_t slot(int id) { return static_cast<std::size_t>(id); }

int halfAt(engine::Vec2 window) {
    return window.x / design_factors().x <= kDividingX ? TwoPlayer::kLeftHalf : TwoPlayer::kRightHalf;
}

}  // namespace

// A third finger or more has no half: it neither draws nor traces.
int TwoPlayer::halfOfTouch(int id) const {
    if (id == 0) return right_left_one;
    if (id == 1) return right_left_two;
    return kNoHalf;
}

void TwoPlayer::setHalfOfTouch(int id, int half) {
    if (id == 0) right_left_one = half;
    if (id == 1) right_left_two = half;
}

void TwoPlayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        touch_points[slot(id)] = touch->location();
        previous_points[slot(id)] = touch->location();
        armKnobs(id);
        setHalfOfTouch(id, halfAt(touch->location()));
        engine::log("right_left_one===%d", right_left_one);
        engine::log("right_left_two===%d", right_left_two);
    }
}

void TwoPlayer::armKnobs(int id) {
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = finish_knobs[player];
        if (knob->tag() == kKnobFinished || !knob->boundingBox().containsPoint(touch_points[slot(id)])) continue;
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        knob->setTag(kKnobArmed);
        knob_touches[player] = id;
    }
}

void TwoPlayer::touchesMoved(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        touch_points[slot(id)] = touch->location();
        previous_points[slot(id)] = touch->previousLocation();
        dragKnobs(id);
        followWithSparkle(id);
        stampSegment(id);
    }
    scoreCheckpoints();
}

void TwoPlayer::dragKnobs(int id) {
    const engine::Vec2 f = design_factors();
    const float x = touch_points[slot(id)].x;
    const float designX = x / f.x;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = finish_knobs[player];
        const KnobTrack& track = kKnobTracks[player];
        if (knob->tag() != kKnobArmed || knob_touches[player] != id) continue;
        // A jump past the end of the track leaves the knob where it was.
        if (designX < track.lowest || designX > track.highest) continue;
        knob->setPosition(x, knob->position().y);
        const bool home = track.finishesAbove ? designX > track.finish : designX < track.finish;
        if (!home) continue;
        void (TwoPlayer::*photograph)() = player == 0 ? &TwoPlayer::TakePhonto1 : &TwoPlayer::TakePhonto2;
        knob->runAction(engine::Sequence::create({
            engine::MoveTo::create(kKnobHomeSeconds, design_point(track.end.x, track.end.y)),
            engine::CallFunc::create(this, photograph),
        }));
        // Finished at once, so that no later touch can arm it again.
        knob->setTag(kKnobFinished);
        knob_touches[player] = kNoTouch;
    }
}

void TwoPlayer::followWithSparkle(int id) {
    if (id == 0) finger_particles[0]->setPosition(touch_points[0]);
    if (id == 1) finger_particles[1]->setPosition(touch_points[1] + engine::Vec2{kSecondSparkleShift, 0});
}

void TwoPlayer::stampSegment(int id) {
    const int half = halfOfTouch(id);
    if (half == kNoHalf) return;
    const int player = half == kLeftHalf ? 0 : 1;
    // Player 2's canvas starts at the dividing line.
    const engine::Vec2 offset{player == 0 ? 0 : -kDividingX * design_factors().x, 0};
    stamp_stroke(canvas_textures[player], brush_sprites[player], touch_points[slot(id)], previous_points[slot(id)],
                 offset);
}

void TwoPlayer::scoreCheckpoints() {
    const CoverTest test = raceCoverTest(design_factors());
    auto trace = [&](engine::PointArray& list, int half, int& score) {
        const bool first = right_left_one == half;
        const bool second = right_left_two == half;
        if (first && second) {
            remove_covered_checkpoints(list, test, {touch_points[0], touch_points[1]}, score, "Removed==%d");
        } else if (first || second) {
            remove_covered_checkpoints(list, test, {touch_points[first ? 0 : 1]}, score, "Removed==%d");
        }
    };
    trace(*mypointarray, kLeftHalf, point3);
    trace(*mypointarray2, kRightHalf, point2);
}

void TwoPlayer::touchesEnded(const std::vector<engine::Touch*>& touches) { endTouches(touches); }

// A touch the system takes away ends like a lift: its knob and half are let go.
void TwoPlayer::touchesCancelled(const std::vector<engine::Touch*>& touches) { endTouches(touches); }

void TwoPlayer::endTouches(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        setHalfOfTouch(id, kNoHalf);
        for (int player = 0; player < kPlayers; ++player) {
            if (finish_knobs[player]->tag() != kKnobArmed || knob_touches[player] != id) continue;
            finish_knobs[player]->setTag(kKnobIdle);
            knob_touches[player] = kNoTouch;
        }
        if (id < kPlayers) finger_particles[slot(id)]->setPosition(kLiftedSparkle);
        touch_points[slot(id)] = touch->location();
        engine::log("============================================");
        engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_points[slot(id)].x, touch_points[slot(id)].y);
        engine::log("============================================");
    }
}
