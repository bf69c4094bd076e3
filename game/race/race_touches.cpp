// The race's touches. Two fingers draw at a time, each half's first finger
// among them: a drawing finger belongs to the half it came down on, draws on
// that half's canvas and traces that half's checkpoints until it is lifted,
// whatever the other fingers do. A finish knob follows the finger that came
// down on it, and a finished half takes no more fingers.
#include <initializer_list>

#include "game/drawing/checkpoint_trace.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/drawing/stroke_canvas.h"
#include "game/race/race_screen.h"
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
constexpr KnobTrack kKnobTracks[RaceScreen::kPlayers]{
    {156, 220, 200, true, {325, 686}},
    {750, 822, 770, false, {653, 690}},
};
constexpr float kKnobHomeSeconds = 0.1f;

bool tracked(const engine::Touch* touch) { return touch->id() >= 0 && touch->id() < RaceScreen::kTouchSlots; }

std::size_t slot(int id) { return static_cast<std::size_t>(id); }

int halfAt(engine::Vec2 point) {
    return point.x / designFactors().x <= kDividingX ? RaceScreen::kLeftHalf : RaceScreen::kRightHalf;
}

}  // namespace

int& RaceScreen::halfOfDrawer(int drawer) { return drawer == 0 ? firstDrawerHalf : secondDrawerHalf; }

int RaceScreen::drawerOf(int id) const {
    for (int drawer = 0; drawer < kPlayers; ++drawer) {
        if (drawingTouches[slot(drawer)] == id) return drawer;
    }
    return kNoDrawer;
}

bool RaceScreen::finished(int half) const { return finishKnobs[half == kLeftHalf ? 0 : 1]->tag() == kKnobFinished; }

// Only two fingers draw. Touches 0 and 1 keep their own drawer when it is
// free, any other finger takes a free one; when both draw on the other half,
// this half's first finger takes the later one, so that one child can never
// lock the other out. A finished half takes no finger.
void RaceScreen::takeDrawer(int id, int half) {
    if (finished(half)) return;
    int drawer = id < kPlayers && drawingTouches[slot(id)] == kNoTouch ? id : kNoDrawer;
    for (int other = 0; drawer == kNoDrawer && other < kPlayers; ++other) {
        if (drawingTouches[slot(other)] == kNoTouch) drawer = other;
    }
    if (drawer == kNoDrawer && firstDrawerHalf != half && secondDrawerHalf != half) {
        drawer = drawingSince[0] > drawingSince[1] ? 0 : 1;
        fingerParticles[slot(drawer)]->setPosition(kLiftedSparkle);
    }
    if (drawer == kNoDrawer) return;
    drawingTouches[slot(drawer)] = id;
    drawingSince[slot(drawer)] = ++touchesBegun;
    halfOfDrawer(drawer) = half;
}

void RaceScreen::letGoOfDrawer(int drawer) {
    drawingTouches[slot(drawer)] = kNoTouch;
    halfOfDrawer(drawer) = kNoHalf;
    fingerParticles[slot(drawer)]->setPosition(kLiftedSparkle);
}

void RaceScreen::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        // The screen's own point is the one the child sees under the finger,
        // however the screen is squeezed for a banner.
        touchPoints[slot(id)] = convertToNodeSpace(touch->location());
        previousPoints[slot(id)] = touchPoints[slot(id)];
        armKnobs(id);
        const int drawer = drawerOf(id);
        if (drawer != kNoDrawer) letGoOfDrawer(drawer);
        takeDrawer(id, halfAt(touchPoints[slot(id)]));
        engine::log("right_left_one===%d", firstDrawerHalf);
        engine::log("right_left_two===%d", secondDrawerHalf);
    }
}

void RaceScreen::armKnobs(int id) {
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = finishKnobs[player];
        if (knob->tag() == kKnobFinished || !knob->boundingBox().containsPoint(touchPoints[slot(id)])) continue;
        engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
        knob->setTag(kKnobArmed);
        knobTouches[player] = id;
    }
}

void RaceScreen::touchesMoved(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        touchPoints[slot(id)] = convertToNodeSpace(touch->location());
        previousPoints[slot(id)] = convertToNodeSpace(touch->previousLocation());
        dragKnobs(id);
        const int drawer = drawerOf(id);
        if (drawer == kNoDrawer) continue;
        const engine::Vec2 shift{drawer == 0 ? 0 : kSecondSparkleShift, 0};
        fingerParticles[slot(drawer)]->setPosition(touchPoints[slot(id)] + shift);
        stampSegment(drawer);
    }
    scoreCheckpoints();
}

void RaceScreen::dragKnobs(int id) {
    const engine::Vec2 f = designFactors();
    const float x = touchPoints[slot(id)].x;
    const float designX = x / f.x;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = finishKnobs[player];
        const KnobTrack& track = kKnobTracks[player];
        if (knob->tag() != kKnobArmed || knobTouches[player] != id) continue;
        // A jump past the end of the track leaves the knob where it was.
        if (designX < track.lowest || designX > track.highest) continue;
        knob->setPosition(x, knob->position().y);
        const bool home = track.finishesAbove ? designX > track.finish : designX < track.finish;
        if (!home) continue;
        void (RaceScreen::*photograph)() = player == 0 ? &RaceScreen::photographPlayer1 : &RaceScreen::photographPlayer2;
        knob->runAction(engine::Sequence::create({
            engine::MoveTo::create(kKnobHomeSeconds, designPoint(track.end.x, track.end.y)),
            engine::CallFunc::create(this, photograph),
        }));
        // Finished at once, so that no later touch can arm it again; the
        // half's fingers let go, so the photograph and the stars keep what
        // the player drew up to here.
        knob->setTag(kKnobFinished);
        knobTouches[player] = kNoTouch;
        const int half = player == 0 ? kLeftHalf : kRightHalf;
        for (int drawer = 0; drawer < kPlayers; ++drawer) {
            if (halfOfDrawer(drawer) == half) letGoOfDrawer(drawer);
        }
    }
}

void RaceScreen::stampSegment(int drawer) {
    const int id = drawingTouches[slot(drawer)];
    const int player = halfOfDrawer(drawer) == kLeftHalf ? 0 : 1;
    // Player 2's canvas starts at the dividing line.
    const engine::Vec2 offset{player == 0 ? 0 : -kDividingX * designFactors().x, 0};
    stampStroke(canvasTextures[player], brushSprites[player], touchPoints[slot(id)], previousPoints[slot(id)],
                 offset);
}

void RaceScreen::scoreCheckpoints() {
    const CoverTest test = raceCoverTest(designFactors());
    auto pointOf = [&](int drawer) { return touchPoints[slot(drawingTouches[slot(drawer)])]; };
    auto trace = [&](engine::PointArray& list, int half, int& score) {
        const bool first = firstDrawerHalf == half;
        const bool second = secondDrawerHalf == half;
        if (first && second) {
            removeCoveredCheckpoints(list, test, {pointOf(0), pointOf(1)}, score, "Removed==%d");
        } else if (first || second) {
            removeCoveredCheckpoints(list, test, {pointOf(first ? 0 : 1)}, score, "Removed==%d");
        }
    };
    trace(*checkpoints, kLeftHalf, racePlayer1Score);
    trace(*player2Checkpoints, kRightHalf, racePlayer2Score);
}

void RaceScreen::touchesEnded(const std::vector<engine::Touch*>& touches) { endTouches(touches); }

// A touch the system takes away ends like a lift: its knob and half are let go.
void RaceScreen::touchesCancelled(const std::vector<engine::Touch*>& touches) { endTouches(touches); }

void RaceScreen::endTouches(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!tracked(touch)) continue;
        const int id = touch->id();
        const int drawer = drawerOf(id);
        if (drawer != kNoDrawer) letGoOfDrawer(drawer);
        for (int player = 0; player < kPlayers; ++player) {
            if (finishKnobs[player]->tag() != kKnobArmed || knobTouches[player] != id) continue;
            finishKnobs[player]->setTag(kKnobIdle);
            knobTouches[player] = kNoTouch;
        }
        touchPoints[slot(id)] = convertToNodeSpace(touch->location());
        engine::log("============================================");
        engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoints[slot(id)].x, touchPoints[slot(id)].y);
        engine::log("============================================");
    }
}
