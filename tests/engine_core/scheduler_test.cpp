/*
 * Checks on which frames node timers run, and how they react to rescheduling, unscheduling,
 * leaving the scene and the death of their node. Probes log the frame number of each run, and the
 * tests compare whole lists of frames. A timer scheduled between frames starts its clock on the
 * next frame, so after n seconds at 60 frames a second it runs on frame 1 + 60n when scheduled
 * before frame 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/actions.h"
#include "engine_fixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Probe;
using Frames = std::vector<unsigned long>;

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, IntervalsWithDelayAndRepeatRunOnTheirFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        Frames runs;  // within the first 130 frames; frame 1 starts the clocks
    };
    // The repeat value is the total number of runs. A quarter second is 15 frames, so the runs
    // fall on 1 + 15 = 16, then 31, 46 and so on. A delay stands in for the first interval: one
    // second gives 61, then half-second steps give 91 and 121.
    const std::vector<Case> cases = {
        {"every frame", 0, Scheduler::kRepeatForever, 0, {}},
        {"every quarter second", 0.25f, Scheduler::kRepeatForever, 0, {16, 31, 46, 61, 76, 91, 106, 121}},
        {"three runs after a one second delay", 0.5f, 3, 1.0f, {61, 91, 121}},
        {"one run after half a second", 0, 1, 0.5f, {31}},
        {"two runs, delay then every frame", 0, 2, 1.0f, {61, 62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame count as well as the scene, so the expected frames hold for each
        // case.
        SetUp();
        Probe* probe = addProbe();
        probe->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
        frames(130);
        Frames expected = c.runs;
        // The every-frame case is filled in here instead of being listed: frame 1 starts the
        // clock, so it runs on frames 2 to 130.
        if (c.interval == 0 && c.repeat == Scheduler::kRepeatForever)
            for (unsigned long f = 2; f <= 130; ++f) expected.push_back(f);
        EXPECT_EQ(probe->ticks, expected);
        // A timer with a limited count must be gone after its last run, and the limited cases all
        // finish by frame 121.
        EXPECT_EQ(probe->isScheduled(&Probe::tick), c.repeat == Scheduler::kRepeatForever);
    }
}

TEST_F(SchedulerTest, ZeroDelayOneShotRunsOnAFollowingFrameNeverInsideTheSchedulingCall) {
    Probe* probe = addProbe();
    // Scheduled from a timer callback, from an action callback and from the test between frames.
    probe->onTick = [probe] { probe->scheduleOnce(&Probe::once, 0); };
    // 0.1 seconds is six frames, so this runs on frame 7, and the one-shot it schedules there runs
    // on frame 8.
    probe->scheduleOnce(&Probe::tick, 0.1f);
    frames(20);
    ASSERT_EQ(probe->ticks, Frames{7});
    EXPECT_EQ(probe->onceRuns, Frames{8});

    probe->onceRuns.clear();
    unsigned long calledAt = 0;
    probe->runAction(CallFunc::create([&] {
        calledAt = Probe::frameNumber();
        probe->scheduleOnce(&Probe::once, 0);
        EXPECT_TRUE(probe->onceRuns.empty());
    }));
    frames(5);
    ASSERT_EQ(probe->onceRuns.size(), 1u);
    // Just a later frame is required here, with no exact number, because the order of actions and
    // timers within a frame decides which one it is.
    EXPECT_GT(probe->onceRuns[0], calledAt);

    probe->onceRuns.clear();
    // Between frames this is the number of the frame about to run. That frame starts the clock, so
    // the zero-delay run comes one later, on before + 1.
    unsigned long before = Probe::frameNumber();
    probe->scheduleOnce(&Probe::once, 0);
    EXPECT_TRUE(probe->onceRuns.empty());
    frames(3);
    EXPECT_EQ(probe->onceRuns, Frames{before + 1});
}

TEST_F(SchedulerTest, SchedulingAPendingOneShotAgainReplacesItsDelayAndStillRunsOnce) {
    Probe* probe = addProbe();
    probe->scheduleOnce(&Probe::once, 1.0f);
    frames(31);  // half-way
    probe->scheduleOnce(&Probe::once, 1.0f);
    // Long enough to show a leftover of the first call, which would have run on frame 61.
    frames(200);
    // One run, a second after the second call: its clock starts on frame 32.
    EXPECT_EQ(probe->onceRuns, Frames{92});

    probe->onceRuns.clear();
    probe->scheduleOnce(&Probe::once, 2.0f);
    frames(11);
    // 242 frames have run, so the clock starts on frame 243 and 0.2 seconds adds 12. The replaced
    // two-second timer would have run on frame 352, which the 200 frames below also cover.
    probe->scheduleOnce(&Probe::once, 0.2f);  // a shorter delay wins too
    frames(200);
    EXPECT_EQ(probe->onceRuns, Frames{243 + 12});
}

TEST_F(SchedulerTest, EachCallbackAndNodeHasItsOwnOneShot) {
    Probe* first = addProbe();
    Probe* second = addProbe();
    // A timer is identified by node and callback together, so these three must not replace one
    // another even where the callback or the node is the same.
    first->scheduleOnce(&Probe::once, 0.5f);
    first->scheduleOnce(&Probe::other, 0.25f);
    second->scheduleOnce(&Probe::once, 0.25f);
    frames(60);
    EXPECT_EQ(first->onceRuns, Frames{31});
    EXPECT_EQ(first->otherRuns, Frames{16});
    EXPECT_EQ(second->onceRuns, Frames{16});
}

TEST_F(SchedulerTest, UnschedulingFromInsideTheCallbackWorks) {
    Probe* probe = addProbe();
    probe->onTick = [probe] {
        // Removes the timer while it is being run, so the scheduler must cope with its own entry
        // going away under it. The third tick is on frame 4, and none follows.
        if (probe->ticks.size() == 3) probe->unschedule(&Probe::tick);
    };
    probe->schedule(&Probe::tick);
    frames(20);
    EXPECT_EQ(probe->ticks, (Frames{2, 3, 4}));
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItself) {
    Probe* probe = addProbe();
    probe->onOnce = [probe] {
        // The new clock starts on the frame of the callback itself, so the runs are exactly 30
        // frames apart: 31, 61, 91. The size check ends the chain after three runs.
        if (probe->onceRuns.size() < 3) probe->scheduleOnce(&Probe::once, 0.5f);
    };
    probe->scheduleOnce(&Probe::once, 0.5f);
    frames(200);
    EXPECT_EQ(probe->onceRuns, (Frames{31, 61, 91}));
}

TEST_F(SchedulerTest, ATimerUnscheduledByAnEarlierOneThisFrameDoesNotRun) {
    Probe* probe = addProbe();
    // Both timers are due on frame 31, and tick goes first because it was scheduled first. Its
    // unschedule must therefore take effect on a timer already due in the same pass.
    probe->onTick = [probe] { probe->unschedule(&Probe::once); };
    probe->schedule(&Probe::tick, 0.5f, 1, 0);
    probe->scheduleOnce(&Probe::once, 0.5f);
    frames(60);
    EXPECT_EQ(probe->ticks, Frames{31});
    EXPECT_TRUE(probe->onceRuns.empty());
}

TEST_F(SchedulerTest, UnschedulingWhatIsNotScheduledIsHarmless) {
    Probe* probe = addProbe();
    probe->unschedule(&Probe::tick);
    probe->unscheduleAllCallbacks();
    probe->scheduleOnce(&Probe::once, 0);
    frames(3);
    probe->unschedule(&Probe::once);  // already ran
    // A null target must be accepted and ignored as well.
    Director::instance().scheduler().unschedule(nullptr, callbackKey(&Probe::tick));
    EXPECT_EQ(probe->onceRuns, Frames{2});
}

TEST_F(SchedulerTest, TimersCountOnlyWhileTheNodeIsInTheRunningScene) {
    Probe* probe = Probe::create();
    // Keeps the probe alive while it is outside the scene; the release() at the end balances it.
    probe->retain();
    probe->scheduleOnce(&Probe::once, 0.5f);
    frames(60);
    EXPECT_TRUE(probe->onceRuns.empty());
    scene->addChild(probe);  // counting starts on entering
    frames(60);
    EXPECT_EQ(probe->onceRuns, Frames{61 + 30});

    probe->schedule(&Probe::tick, 1.0f);
    frames(30);  // frame 121 starts the clock, 29 frames count
    probe->removeFromParent(false);  // kept with its timers, paused
    frames(100);
    EXPECT_TRUE(probe->ticks.empty());
    // The clock continues from 29 counted frames instead of starting over. Thirty more make 59,
    // one short of the 60 that a second needs, so the tick comes on the 31st.
    scene->addChild(probe);
    frames(30);
    EXPECT_TRUE(probe->ticks.empty());
    frames(1);  // the 31st frame after coming back completes the second
    EXPECT_EQ(probe->ticks, Frames{120 + 30 + 100 + 31});

    probe->removeFromParent();  // with cleanup: the timers die
    scene->addChild(probe);
    frames(200);
    EXPECT_EQ(probe->ticks.size(), 1u);
    probe->release();
}

TEST_F(SchedulerTest, NonPositiveRepeatCountRunsOnce) {
    Probe* probe = addProbe();
    // A count of zero still gives one run, on frame 1 + 6 = 7, and does not mean endless.
    probe->schedule(&Probe::tick, 0.1f, 0, 0);
    frames(60);
    EXPECT_EQ(probe->ticks, Frames{7});
}

TEST_F(SchedulerTest, ANodeRemovedInsideItsOwnTimerLivesUntilTheCallbackReturns) {
    bool destroyed = false;
    Probe* probe = addProbe(&destroyed);
    frames(1);  // the pool lets go; the scene is the only owner
    // The closure is stored in the probe, so if the probe died during removeFromParent() the
    // running closure would be destroyed with it. Something must hold the node until the callback
    // returns.
    probe->onOnce = [probe, &destroyed] {
        probe->removeFromParent();
        EXPECT_FALSE(destroyed);
        probe->other();  // the callback still uses its node
    };
    probe->scheduleOnce(&Probe::once, 0);
    frames(3);
    EXPECT_TRUE(destroyed);
}

// A screen class may list another base before its node; its timers must still
// pause and die with the node.
namespace {
// The virtual destructor and the field give this base a size of its own, so the Node part of the
// class below does not begin where the whole object does.
struct Mixin {
    virtual ~Mixin() = default;
    int filler = 0;
};
// A NodeSecond pointer and a Node pointer to the same object hold different addresses. A timer
// stored under one and looked up under the other would not be found when the node pauses or cleans
// up.
class NodeSecond : public Mixin, public Node {
public:
    static NodeSecond* create() {
        auto* node = new NodeSecond();
        node->autorelease();
        return node;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};
}  // namespace

TEST_F(SchedulerTest, TimersOfANodeThatIsNotTheFirstBasePauseAndDieWithIt) {
    NodeSecond* node = NodeSecond::create();
    // Keeps the node alive after its removal so that its counter can still be read.
    node->retain();
    scene->addChild(node);
    node->schedule(&NodeSecond::tick, 0);
    frames(5);
    int counted = node->ticks;
    EXPECT_GT(counted, 0);
    EXPECT_TRUE(node->isScheduled(&NodeSecond::tick));
    node->removeFromParent();  // with cleanup
    frames(5);
    EXPECT_EQ(node->ticks, counted);
    EXPECT_FALSE(node->isScheduled(&NodeSecond::tick));
    node->release();
}
