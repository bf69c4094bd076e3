// The race's touches. Two fingers draw at a time, each half's first finger
// among them: a drawing finger belongs to the half it came down on, draws on
// that half's canvas and traces that half's checkpoints until it is lifted,
// whatever the other fingers do. A finish knob follows the finger that came
// down on it, and a finished half takes no more fingers.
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

int halfAt(engine::Vec2 point) {
    return point.x / design_factors().x <= kDividingX ? TwoPlayer::kLeftHalf : TwoPlayer::kRightHalf;
}

}  // namespace

int& TwoPlayer::halfOfDrawer(int drawer) { return drawer == 0 ? right_left_one : right_left_two; }

int TwoPlayer::drawerOf(int id) const {
    for (int drawer = 0; drawer < kPlayers; ++drawer) {
        if (drawing_touches[slot(drawer)] == id) return drawer;
    }
    return kNoDrawer;
}

bool TwoPlayer::finished(int half) const { return finish_knobs[half == kLeftHalf ? 0 : 1]->tag() == kKnobFinished; }

// Only two fingers draw. Touches 0 and 1 keep their own drawer when it is
// free, any other finger takes a free one; when both draw on the other half,
// this half's first finger takes the later one, so that one child can never
// lock the other out. A finished half takes no finger.
void TwoPlayer::takeDrawer(int id, int half) {
    if (finished(half)) return;
    int drawer = id < kPlayers && drawing_touches[slot(id)] == kNoTouch ? id : kNoDrawer;
    for (int other = 0; drawer == kNoDrawer && other < kPlayers; ++other) {
        if (drawing_touches[slot(other)] == kNoTouch) drawer = other;
    }
    if (drawer == kNoDrawer && right_left_one != half && right_left_two != half) {
        drawer = drawing_since[0] > drawing_since[1] ? 0 : 1;
        finger_particles[slot(drawer)]->setPosition(kLiftedSparkle);
    }
    if (drawer == kNoDrawer) return;
    drawing_touches[slot(drawer)] = id;
    drawing_since[slot(drawer)] = ++touches_begun;
    halfOfDrawer(drawer) = half;
}

void TwoPlayer::letGoOfDrawer(int drawer) {
    drawing_touches[slot(drawer)] = kNoTouch;
    halfOfDrawer(drawer) = kNoHalf;
    finger_particles[slot(drawer)]->setPosition(kLiftedSparkle);
}

void TwoPlayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        // The screen's own point is the one the child sees under the finger,
        // however the screen is squeezed for a banner.
        touch_points[slot(id)] = convertToNodeSpace(touch->location());
        previous_points[slot(id)] = touch_points[slot(id)];
        armKnobs(id);
        const int drawer = drawerOf(id);
        if (drawer != kNoDrawer) letGoOfDrawer(drawer);
        takeDrawer(id, halfAt(touch_points[slot(id)]));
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
        touch_points[slot(id)] = convertToNodeSpace(touch->location());
        previous_points[slot(id)] = convertToNodeSpace(touch->previousLocation());
        dragKnobs(id);
        const int drawer = drawerOf(id);
        if (drawer == kNoDrawer) continue;
        const engine::Vec2 shift{drawer == 0 ? 0 : kSecondSparkleShift, 0};
        finger_particles[slot(drawer)]->setPosition(touch_points[slot(id)] + shift);
        stampSegment(drawer);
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
        // Finished at once, so that no later touch can arm it again; the
        // half's fingers let go, so the photograph and the stars keep what
        // the player drew up to here.
        knob->setTag(kKnobFinished);
        knob_touches[player] = kNoTouch;
        const int half = player == 0 ? kLeftHalf : kRightHalf;
        for (int drawer = 0; drawer < kPlayers; ++drawer) {
            if (halfOfDrawer(drawer) == half) letGoOfDrawer(drawer);
        }
    }
}

void TwoPlayer::stampSegment(int drawer) {
    const int id = drawing_touches[slot(drawer)];
    const int player = halfOfDrawer(drawer) == kLeftHalf ? 0 : 1;
    // Player 2's canvas starts at the dividing line.
    const engine::Vec2 offset{player == 0 ? 0 : -kDividingX * design_factors().x, 0};
    stamp_stroke(canvas_textures[player], brush_sprites[player], touch_points[slot(id)], previous_points[slot(id)],
                 offset);
}

void TwoPlayer::scoreCheckpoints() {
    const CoverTest test = raceCoverTest(design_factors());
    auto pointOf = [&](int drawer) { return touch_points[slot(drawing_touches[slot(drawer)])]; };
    auto trace = [&](engine::PointArray& list, int half, int& score) {
        const bool first = right_left_one == half;
        const bool second = right_left_two == half;
        if (first && second) {
            remove_covered_checkpoints(list, test, {pointOf(0), pointOf(1)}, score, "Removed==%d");
        } else if (first || second) {
            remove_covered_checkpoints(list, test, {pointOf(first ? 0 : 1)}, score, "Removed==%d");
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
        const int drawer = drawerOf(id);
        if (drawer != kNoDrawer) letGoOfDrawer(drawer);
        for (int player = 0; player < kPlayers; ++player) {
            if (finish_knobs[player]->tag() != kKnobArmed || knob_touches[player] != id) continue;
            finish_knobs[player]->setTag(kKnobIdle);
            knob_touches[player] = kNoTouch;
        }
        touch_points[slot(id)] = convertToNodeSpace(touch->location());
        engine::log("============================================");
        engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_points[slot(id)].x, touch_points[slot(id)].y);
        engine::log("============================================");
    }
}
