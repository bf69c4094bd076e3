/*
 * Runs the engine's actions on probe nodes frame by frame and compares the nodes' properties with
 * values worked out by hand. One table-driven test takes single and combined actions through their
 * middle and end; the others cover easing, callbacks, sharing, stopping, pausing and tags. Timing
 * rests on one rule: 60 default frames make a second, but an action's first frame only starts its
 * clock. Half of a one-second action is therefore reached after 31 frames and its end after 61.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine_fixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Probe;

namespace {

// The properties an action can change, as a snapshot. looksOf and kStart fill it by position, so
// the order of the fields must stay as it is.
struct Looks {
    Vec2 position;
    float scaleX = 1, scaleY = 1, rotation = 0;
    int opacity = 255;
    bool visible = true;
};

Looks looksOf(const Node* node) {
    return {node->position(), node->scaleX(), node->scaleY(), node->rotation(), node->opacity(), node->isVisible()};
}

// Opacity may be off by one because nodes hold whole numbers: half of 255 is 127.5, and the tables
// expect 128. The trace adds the moment of the check to a failure message.
void expectLooks(const Looks& actual, const Looks& expected, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3);
    EXPECT_NEAR(actual.opacity, expected.opacity, 1);
    EXPECT_EQ(actual.visible, expected.visible);
}

// One row of the table: the looks before the action, and those expected at 0.5 s and 1 s. The
// action is built by a function when its case runs, because the table is static and outlives any
// single test.
struct ActionCase {
    const char* name;
    Looks start;
    std::function<Action*()> make;
    Looks middle;  // half-way through its one second
    Looks end;
};

const Looks kStart{{10, 20}, 1, 1, 0, 255, true};

// Takes its argument by value, so each row changes a copy and kStart stays as it is. A row then
// names only the properties that differ.
Looks with(Looks looks, std::function<void(Looks&)> change) {
    change(looks);
    return looks;
}

// Rotations take the shorter way round but finish on the angle as given. From 0 to 270 the short
// way is -90, so the middle is -45, yet the end reads 270. From 170 to -170 it is +20, passing
// 180. RotateBy does not shorten: 720 passes 360. ScaleBy multiplies the starting scale: from 2 by
// 3 the end is 6 and the middle 4. FadeIn and FadeOut ignore the starting opacity, so both are at
// 128 half-way.
const std::vector<ActionCase>& actionCases() {
    // Jumps add their height to a straight path. One hop of 30 from (10, 20) to (0, 0) has its
    // middle at (5, 10) raised to (5, 40), while two hops touch down at half time and add nothing.
    // The spawn lasts as long as its longest part, and the fade that ended at 0.5 s stays at 0.
    // The repeat adds 10 every 0.25 s, so x goes from 10 to 30 and then 50. Show and Hide wait
    // 0.75 s so that the middle still has the old visibility.
    static const std::vector<ActionCase> cases = {
        {"MoveTo", kStart, [] { return MoveTo::create(1, {110, 220}); },
         with(kStart, [](Looks& l) { l.position = {60, 120}; }), with(kStart, [](Looks& l) { l.position = {110, 220}; })},
        {"MoveBy", kStart, [] { return MoveBy::create(1, {100, -20}); },
         with(kStart, [](Looks& l) { l.position = {60, 10}; }), with(kStart, [](Looks& l) { l.position = {110, 0}; })},
        {"ScaleTo uniform", kStart, [] { return ScaleTo::create(1, 3); },
         with(kStart, [](Looks& l) { l.scaleX = l.scaleY = 2; }), with(kStart, [](Looks& l) { l.scaleX = l.scaleY = 3; })},
        {"ScaleTo x and y", kStart, [] { return ScaleTo::create(1, 2, 4); },
         with(kStart, [](Looks& l) { l.scaleX = 1.5f; l.scaleY = 2.5f; }),
         with(kStart, [](Looks& l) { l.scaleX = 2; l.scaleY = 4; })},
        {"ScaleBy from 2", with(kStart, [](Looks& l) { l.scaleX = l.scaleY = 2; }), [] { return ScaleBy::create(1, 3); },
         with(kStart, [](Looks& l) { l.scaleX = l.scaleY = 4; }), with(kStart, [](Looks& l) { l.scaleX = l.scaleY = 6; })},
        {"ScaleBy x and y", kStart, [] { return ScaleBy::create(1, 0, 2); },
         with(kStart, [](Looks& l) { l.scaleX = 0.5f; l.scaleY = 1.5f; }),
         with(kStart, [](Looks& l) { l.scaleX = 0; l.scaleY = 2; })},
        {"RotateTo 90", kStart, [] { return RotateTo::create(1, 90); },
         with(kStart, [](Looks& l) { l.rotation = 45; }), with(kStart, [](Looks& l) { l.rotation = 90; })},
        {"RotateTo 270 turns back through -45", kStart, [] { return RotateTo::create(1, 270); },
         with(kStart, [](Looks& l) { l.rotation = -45; }), with(kStart, [](Looks& l) { l.rotation = 270; })},
        {"RotateTo across 180", with(kStart, [](Looks& l) { l.rotation = 170; }), [] { return RotateTo::create(1, -170); },
         with(kStart, [](Looks& l) { l.rotation = 180; }), with(kStart, [](Looks& l) { l.rotation = -170; })},
        {"RotateBy two turns", kStart, [] { return RotateBy::create(1, 720); },
         with(kStart, [](Looks& l) { l.rotation = 360; }), with(kStart, [](Looks& l) { l.rotation = 720; })},
        {"JumpBy two hops lands between them", kStart, [] { return JumpBy::create(1, {100, 0}, 50, 2); },
         with(kStart, [](Looks& l) { l.position = {60, 20}; }), with(kStart, [](Looks& l) { l.position = {110, 20}; })},
        {"JumpTo one hop is at its top half-way", kStart, [] { return JumpTo::create(1, {0, 0}, 30, 1); },
         with(kStart, [](Looks& l) { l.position = {5, 40}; }), with(kStart, [](Looks& l) { l.position = {0, 0}; })},
        {"FadeIn", with(kStart, [](Looks& l) { l.opacity = 100; }), [] { return FadeIn::create(1); },
         with(kStart, [](Looks& l) { l.opacity = 128; }), with(kStart, [](Looks& l) { l.opacity = 255; })},
        {"FadeOut", with(kStart, [](Looks& l) { l.opacity = 40; }), [] { return FadeOut::create(1); },
         with(kStart, [](Looks& l) { l.opacity = 128; }), with(kStart, [](Looks& l) { l.opacity = 0; })},
        {"FadeTo", kStart, [] { return FadeTo::create(1, 55); },
         with(kStart, [](Looks& l) { l.opacity = 155; }), with(kStart, [](Looks& l) { l.opacity = 55; })},
        {"DelayTime changes nothing", kStart, [] { return DelayTime::create(1); }, kStart, kStart},
        {"Spawn of move and fade", kStart,
         [] { return Spawn::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5f)}); },
         with(kStart, [](Looks& l) { l.position = {60, 20}; l.opacity = 0; }),
         with(kStart, [](Looks& l) { l.position = {110, 20}; l.opacity = 0; })},
        {"Sequence of two moves", kStart,
         [] { return Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}); },
         with(kStart, [](Looks& l) { l.position = {110, 20}; }), with(kStart, [](Looks& l) { l.position = {110, 120}; })},
        {"Repeat restarts its part from where it stopped", kStart,
         [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); },
         with(kStart, [](Looks& l) { l.position = {30, 20}; }), with(kStart, [](Looks& l) { l.position = {50, 20}; })},
        {"Show", with(kStart, [](Looks& l) { l.visible = false; }),
         [] { return Sequence::create({DelayTime::create(0.75f), Show::create()}); },
         with(kStart, [](Looks& l) { l.visible = false; }), kStart},
        {"Hide", kStart, [] { return Sequence::create({DelayTime::create(0.75f), Hide::create()}); }, kStart,
         with(kStart, [](Looks& l) { l.visible = false; })},
    };
    return cases;
}

// Sets every field that looksOf reads, so the node starts exactly on the row's start values.
void applyLooks(Node* node, const Looks& looks) {
    node->setPosition(looks.position);
    node->setScale(looks.scaleX, looks.scaleY);
    node->setRotation(looks.rotation);
    node->setOpacity(static_cast<uint8_t>(looks.opacity));
    node->setVisible(looks.visible);
}

}  // namespace

class ActionsTest : public EngineTest {};

// Each row gets a node of its own, which is removed afterwards so that nothing carries over to the
// next row.
TEST_F(ActionsTest, EachActionReachesItsMiddleAndEndValues) {
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        Probe* node = addProbe();
        applyLooks(node, c.start);
        node->runAction(c.make());
        frames(1);  // the first frame starts the clock
        // 30 steps of 1/60 s bring the action to 0.5 s, and the 30 after the check bring it to 1
        // s.
        frames(30);
        expectLooks(looksOf(node), c.middle, "middle");
        frames(30);
        expectLooks(looksOf(node), c.end, "end");
        // The action must be dropped on the very frame it ends, not one later.
        EXPECT_EQ(node->runningActionCount(), 0u);
        // Finished actions leave the node alone.
        frames(10);
        expectLooks(looksOf(node), c.end, "after");
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, FadeInStartsTransparentAndFadeOutOpaqueWhateverTheOpacity) {
    for (int opacity : {0, 90, 255}) {
        SCOPED_TRACE(opacity);
        Probe* fadingIn = addProbe();
        Probe* fadingOut = addProbe();
        fadingIn->setOpacity(static_cast<uint8_t>(opacity));
        fadingOut->setOpacity(static_cast<uint8_t>(opacity));
        fadingIn->runAction(FadeIn::create(1));
        fadingOut->runAction(FadeOut::create(1));
        // At time zero the fades already write their own starting values, so the opacity set above
        // is gone after one frame.
        frames(1);
        EXPECT_EQ(fadingIn->opacity(), 0);
        EXPECT_EQ(fadingOut->opacity(), 255);
        frames(60);
        EXPECT_EQ(fadingIn->opacity(), 255);
        EXPECT_EQ(fadingOut->opacity(), 0);
        fadingIn->removeFromParent();
        fadingOut->removeFromParent();
    }
}

TEST_F(ActionsTest, SideBySideActionsApplyTheLaterStartedOneLast) {
    Probe* node = addProbe();
    node->runAction(MoveTo::create(1, {100, 0}));
    node->runAction(MoveTo::create(1, {0, 100}));
    node->runAction(FadeOut::create(1));
    // Both moves are half-way and write the whole position. The second one writes last, which
    // gives (0, 50); in the other order it would be (50, 0).
    frames(31);
    EXPECT_NEAR(node->position().x, 0, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
    EXPECT_NEAR(node->opacity(), 128, 1);  // a different property runs alongside

    // Started later, on a later frame: it wins from then on, although the
    // first one was created after it.
    Probe* other = addProbe();
    Action* first = MoveTo::create(2, {0, 200});
    // This action waits five frames before a node takes it, so the test holds a reference to keep
    // the pool from freeing it in the meantime. The reference is given back once the action is
    // running.
    first->retain();
    Action* second = MoveTo::create(2, {200, 0});
    other->runAction(second);
    frames(5);
    other->runAction(first);
    first->release();
    // Enough for both moves to end, as 2 s take 120 frames and the later one began five frames
    // behind.
    frames(200);
    EXPECT_NEAR(other->position().x, 0, 1e-3);
    EXPECT_NEAR(other->position().y, 200, 1e-3);
}

TEST_F(ActionsTest, StoppingLeavesThePropertiesWhereTheyAre) {
    Probe* node = addProbe();
    node->runAction(MoveBy::create(1, {100, 0}));
    // An endless action runs beside the finite one, so the count of 0 at the end shows that
    // stopping reaches both kinds.
    node->runAction(RepeatForever::create(Sequence::create({FadeOut::create(1), FadeIn::create(1)})));
    frames(31);
    node->stopAllActions();
    Looks stopped = looksOf(node);
    // Half of the 100 units after 0.5 s; stopping neither finishes the move nor takes it back.
    EXPECT_NEAR(stopped.position.x, 50, 1e-3);
    frames(60);
    expectLooks(looksOf(node), stopped, "after stopping");
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, EasingsStartAndEndExactlyOnTheirTargets) {
    struct EaseCase {
        const char* name;
        std::function<Action*(FiniteTimeAction*)> wrap;
        bool dipsBelowStart, overshootsEnd;
    };
    // The two flags say on which side the curve leaves the range from 0 to 100: the "in" forms
    // below the start, the "out" forms above the end, the "in-out" forms on both sides.
    const std::vector<EaseCase> cases = {
        {"back in", [](FiniteTimeAction* a) { return EaseBackIn::create(a); }, true, false},
        {"back out", [](FiniteTimeAction* a) { return EaseBackOut::create(a); }, false, true},
        {"back in-out", [](FiniteTimeAction* a) { return EaseBackInOut::create(a); }, true, true},
        {"elastic in", [](FiniteTimeAction* a) { return EaseElasticIn::create(a); }, true, false},
        {"elastic out", [](FiniteTimeAction* a) { return EaseElasticOut::create(a); }, false, true},
        {"elastic in-out 0.3", [](FiniteTimeAction* a) { return EaseElasticInOut::create(a, 0.3f); }, true, true},
        {"elastic in-out 0.6", [](FiniteTimeAction* a) { return EaseElasticInOut::create(a, 0.6f); }, true, true},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* node = addProbe();
        node->runAction(c.wrap(MoveTo::create(1, {100, 0})));
        frames(1);
        // At time zero the eased value must be exactly the start, although these curves go below
        // it soon after.
        EXPECT_FLOAT_EQ(node->position().x, 0);
        float lowest = 0, highest = 0;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            lowest = std::min(lowest, node->position().x);
            highest = std::max(highest, node->position().x);
        }
        EXPECT_FLOAT_EQ(node->position().x, 100);
        // The margin of one unit keeps rounding from counting as a swing. Comparing with the flag
        // works both ways: a curve that should not dip fails if it does.
        EXPECT_EQ(lowest < -1, c.dipsBelowStart) << lowest;
        EXPECT_EQ(highest > 101, c.overshootsEnd) << highest;
        // A swing, not a fling.
        EXPECT_GT(lowest, -40);
        // A swing may go at most 40 units beyond either end of the 100-unit move.
        EXPECT_LT(highest, 140);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, InOutEasingsPassTheMiddleHalfWay) {
    using Wrap = std::function<Action*(FiniteTimeAction*)>;
    // The second half of an in-out curve mirrors the first, so at half time the dip and the
    // overshoot cancel out and x is 50.
    for (const Wrap& wrap : {Wrap([](FiniteTimeAction* a) { return EaseBackInOut::create(a); }),
                             Wrap([](FiniteTimeAction* a) { return EaseElasticInOut::create(a, 0.3f); })}) {
        Probe* node = addProbe();
        node->runAction(wrap(MoveTo::create(1, {100, 0})));
        frames(31);
        EXPECT_NEAR(node->position().x, 50, 0.01);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, ElasticPeriodShapesTheSwing) {
    Probe* short_period = addProbe();
    Probe* long_period = addProbe();
    short_period->runAction(EaseElasticOut::create(MoveTo::create(1, {100, 0}), 0.3f));
    long_period->runAction(EaseElasticOut::create(MoveTo::create(1, {100, 0}), 0.6f));
    // Six steps after the starting frame is 0.1 s, early enough for the swings to be far apart; by
    // the end both would stand at 100.
    frames(7);
    EXPECT_GT(std::fabs(short_period->position().x - long_period->position().x), 5);
}

TEST_F(ActionsTest, SequenceRunsItsCallbacksInOrderEvenInOneLongFrame) {
    std::vector<std::string> calls;
    Probe* node = addProbe();
    node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("start"); }),
        MoveBy::create(0.5f, {10, 0}),
        CallFunc::create([&] { calls.push_back("middle"); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("end"); }),
    }));
    // A callback takes no time, so the first one runs on the frame that only starts the clock.
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // One step of 5 s covers the whole remaining second. Each part must still run in turn, and the
    // move must stop at 10 instead of going on for the extra time.
    frames(1, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_NEAR(node->position().x, 10, 1e-4);
}

TEST_F(ActionsTest, CallbackRunsOnTheFrameItsDelayEnds) {
    std::vector<unsigned long> at;
    Probe* node = addProbe();
    node->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { at.push_back(Probe::frameNumber()); })}));
    frames(120);
    // The starting frame plus 60 steps of 1/60 s makes 61. Comparing the whole list also shows
    // that the callback ran only once.
    EXPECT_EQ(at, std::vector<unsigned long>{61});
}

TEST_F(ActionsTest, NodeRemovedInsideItsOwnCallbackIsFreedSafely) {
    bool destroyed = false;
    bool ranAfterRemoval = false;
    Probe* node = addProbe(&destroyed);
    Probe* neighbour = addProbe();
    // The callback removes the node while this very sequence is being stepped, so the parts after
    // it must not run.
    node->runAction(Sequence::create({
        MoveBy::create(0.1f, {5, 0}),
        CallFunc::create([node] { node->removeFromParent(); }),
        MoveBy::create(0.1f, {5, 0}),
        CallFunc::create([&] { ranAfterRemoval = true; }),
    }));
    // A second action on the same node is still running when the node goes, and it must go too.
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    // The neighbour's full move shows that the removal does not upset the stepping of other nodes
    // in the same frame.
    neighbour->runAction(MoveBy::create(1, {100, 0}));
    frames(2);  // the pool lets go; the scene is the only owner
    frames(60);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ranAfterRemoval);
    EXPECT_NEAR(neighbour->position().x, 100, 1e-3);
}

TEST_F(ActionsTest, CallbackStoppingItsNodesActionsEndsTheSequence) {
    bool ranAfterStop = false;
    Probe* node = addProbe();
    // Neither callback takes time, so without the stop both would run on the first frame. The
    // sequence has to notice between two parts that it was stopped.
    node->runAction(Sequence::create({
        CallFunc::createWithSender([](Node* sender) { sender->stopAllActions(); }),
        CallFunc::create([&] { ranAfterStop = true; }),
    }));
    frames(3);
    EXPECT_FALSE(ranAfterStop);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, CallFuncHandsBackSenderAndObject) {
    struct Receiver {
        Node* sender = nullptr;
        int* object = nullptr;
        void got(Node* s, int* o) {
            sender = s;
            object = o;
        }
    } receiver;
    int value = 7;
    Probe* node = addProbe();
    // The member function receives the node that runs the action and the very pointer given here,
    // so the receiver and the value must live until the callback has run.
    node->runAction(CallFunc::create(&receiver, &Receiver::got, &value));
    frames(1);
    EXPECT_EQ(receiver.sender, node);
    EXPECT_EQ(receiver.object, &value);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsBeat) {
    // The guide blink: in over 1 s, 2 s shown, out over 1 s, 1 s hidden.
    Probe* node = addProbe();
    node->runAction(RepeatForever::create(
        Sequence::create({FadeIn::create(1), DelayTime::create(2), FadeOut::create(1), DelayTime::create(1)})));
    frames(1);
    struct Moment {
        int frame;  // frames after the first
        int opacity;
    };
    // One round lasts 5 s or 300 frames: fully shown from 60 to 180, hidden from 240 to 300. Frame
    // 330 is therefore 0.5 s into the second round, at half opacity. The later moments lie ten
    // rounds on, where a loss of one frame per round would add up to ten frames, about 42 steps of
    // opacity, far beyond the tolerance of 1.
    const std::vector<Moment> moments = {{60, 255}, {180, 255}, {240, 0}, {330, 128}, {50 * 60 + 30, 128},
                                         {50 * 60 + 120, 255}, {50 * 60 + 260, 0}};
    int done = 0;
    for (const Moment& m : moments) {
        // Moments count from the start while frames() takes a number to add, so the list must be
        // in rising order.
        frames(m.frame - done);
        done = m.frame;
        EXPECT_NEAR(node->opacity(), m.opacity, 1) << "frame " << m.frame;
    }
}

TEST_F(ActionsTest, OneActionObjectMayBeGivenToSeveralNodes) {
    Probe* first = addProbe();
    Probe* second = addProbe();
    // Both nodes must end at 50 although they share one object, so the progress of one run must
    // not disturb the other.
    Action* move = MoveBy::create(1, {50, 0});
    first->runAction(move);
    second->runAction(move);
    FiniteTimeAction* part = MoveBy::create(1, {0, 30});
    Probe* third = addProbe();
    Probe* fourth = addProbe();
    // The same part stands twice in one sequence and also in a repeat on another node. Each use
    // adds 30, which makes 60 on both.
    third->runAction(Sequence::create({part, part}));
    fourth->runAction(Repeat::create(part, 2));
    // The longest of these take 2 s, or 121 frames counting the starting one.
    frames(150);
    EXPECT_NEAR(first->position().x, 50, 1e-3);
    EXPECT_NEAR(second->position().x, 50, 1e-3);
    EXPECT_NEAR(third->position().y, 60, 1e-3);
    EXPECT_NEAR(fourth->position().y, 60, 1e-3);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    Probe* node = Probe::create();
    // The node has no parent yet, so this reference keeps it alive until the scene takes it over.
    node->retain();
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    scene->addChild(node);
    node->release();
    // The 30 frames spent outside the scene do not count. The clock starts with the first frame
    // inside, and 30 steps then cover half of the 60 units.
    frames(31);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    // Removal drops the scene's reference, so the test needs its own to bring the same node back.
    node->retain();
    node->removeFromParent(false);  // kept, paused
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    scene->addChild(node);
    node->release();
    // Only 30 frames are needed this time, not 31: the action goes on from 0.5 s without a new
    // starting frame and covers the other 30 units.
    frames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTag) {
    Probe* node = addProbe();
    Action* tagged = node->runAction(MoveBy::create(1, {60, 0}));
    // The tag is set after the action has begun, so the search must look at the tag the action has
    // now, not at the one it started with.
    tagged->setTag(5);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->actionByTag(5), tagged);
    EXPECT_EQ(node->actionByTag(6), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->actionByTag(5), nullptr);
    EXPECT_EQ(node->runningActionCount(), 1u);
    // The tagged move was stopped before any frame ran, so x stays at 0, while the fade beside it
    // runs through to its end.
    frames(61);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_EQ(node->opacity(), 0);
}
