/*
 * Sends hand-made touches straight to a TouchDispatcher and checks which receivers hear of them,
 * in which phase and in what order. The receivers of a test write into one shared log, so a single
 * comparison shows order, ids and calls that must not happen. A test registers its receivers first
 * and then sends phases through the fixture, which keeps one Touch object for each id so that a
 * finger's phases carry the same object. The dispatcher is given plain pointers to locals of the
 * test body, so touches are sent only while those are in scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/touch_dispatcher.h"

using namespace engine;
using Phase = TouchDispatcher::Phase;
using Log = std::vector<std::string>;

namespace {

// Claims the touches its rule accepts and writes "name:phase:id" lines.
class Claimer : public TargetedTouchReceiver {
public:
    // Claims whatever it is offered unless given a rule. The log is held by reference and must
    // outlive the receiver.
    Claimer(std::string name, Log& log, std::function<bool(Touch*)> claims = [](Touch*) { return true; })
        : name_(std::move(name)), log_(log), claims_(std::move(claims)) {}
    // The line is written before the rule is asked, so a refused touch still leaves its "began"
    // line. The hook runs in the middle of the dispatch, which lets a test change registrations at
    // that point.
    bool touchBegan(Touch* touch) override {
        log_.push_back(name_ + ":began:" + std::to_string(touch->id()));
        if (onBegan) onBegan();
        return claims_(touch);
    }
    void touchMoved(Touch* touch) override { log_.push_back(name_ + ":moved:" + std::to_string(touch->id())); }
    void touchEnded(Touch* touch) override { log_.push_back(name_ + ":ended:" + std::to_string(touch->id())); }
    void touchCancelled(Touch* touch) override { log_.push_back(name_ + ":cancelled:" + std::to_string(touch->id())); }
    std::function<void()> onBegan;

private:
    std::string name_;
    Log& log_;
    std::function<bool(Touch*)> claims_;
};

// Writes "name:phase:ids" for every set it is given.
class MultiRecorder : public MultiTouchReceiver {
public:
    MultiRecorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void touchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void touchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void touchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void touchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }

private:
    // One call makes one line, with the ids in the order received: touches 4 and 5 in one set give
    // "4,5", while two separate calls would give two lines.
    void record(const char* phase, const std::vector<Touch*>& touches) {
        std::string ids;
        for (Touch* t : touches) ids += (ids.empty() ? "" : ",") + std::to_string(t->id());
        log_.push_back(name_ + ":" + phase + ":" + ids);
    }
    std::string name_;
    Log& log_;
};

class TouchRoutingTest : public ::testing::Test {
protected:
    // Gives up the reference that came with each new Touch. The body of a destructor runs before
    // the members are destroyed, so the map is still there to walk.
    ~TouchRoutingTest() override {
        for (auto& [id, touch] : touches_) touch->release();
    }
    // A first use of an id puts a null in the map, which is then filled in place. Later uses
    // return the same object, even after the finger has lifted, so a new touch with an old id
    // differs only by its new Began.
    Touch* touch(int id) {
        auto& slot = touches_[id];
        if (!slot) slot = new Touch(id);
        return slot;
    }
    void send(Phase phase, std::vector<int> ids) {
        std::vector<Touch*> set;
        for (int id : ids) set.push_back(touch(id));
        dispatcher.dispatch(phase, set);
    }
    // One finger's whole life.
    void tap(int id) {
        send(Phase::Began, {id});
        send(Phase::Moved, {id});
        send(Phase::Ended, {id});
    }
    static bool odd(Touch* t) { return t->id() % 2 == 1; }

    TouchDispatcher dispatcher;
    Log log;

private:
    std::map<int, Touch*> touches_;
};

}  // namespace

// The receivers are registered in an order unlike the expected one, and all refuse the touch so
// that it reaches each of them. The priorities give -128, 0, 0, 5, and of the two at 0 the one
// added last comes first.
TEST_F(TouchRoutingTest, LowerPriorityFirstAndEqualPriorityNewestFirst) {
    Claimer late("late", log, [](Touch*) { return false; });
    Claimer early("early", log, [](Touch*) { return false; });
    Claimer older("older", log, [](Touch*) { return false; });
    Claimer newer("newer", log, [](Touch*) { return false; });
    dispatcher.addTargeted(&late, 5, false);
    dispatcher.addTargeted(&early, -128, false);
    dispatcher.addTargeted(&older, 0, false);
    dispatcher.addTargeted(&newer, 0, false);
    send(Phase::Began, {1});
    EXPECT_EQ(log, (Log{"early:began:1", "newer:began:1", "older:began:1", "late:began:1"}));
}

// Touch 1 is odd and claimed, yet the passer sees it begin because the claimer does not swallow.
// Touch 2 is refused by both, so its move and end leave no line at all.
TEST_F(TouchRoutingTest, AClaimedTouchsLaterPhasesGoToTheClaimerAlone) {
    Claimer claimer("claimer", log, odd);
    Claimer passer("passer", log, [](Touch*) { return false; });
    dispatcher.addTargeted(&claimer, 0, false);
    dispatcher.addTargeted(&passer, 1, false);
    tap(1);
    tap(2);
    EXPECT_EQ(log, (Log{"claimer:began:1", "passer:began:1", "claimer:moved:1", "claimer:ended:1",
                        "claimer:began:2", "passer:began:2"}));
}

// The menu claims and swallows touch 1 but refuses touch 2, which goes on to the widget and the
// layer. The layer is therefore handed the set {2}, not {1, 2}. Ending 1 and cancelling 2 in
// separate calls shows that each touch keeps its own route.
TEST_F(TouchRoutingTest, ASwallowedTouchIsHiddenFromEveryoneAfterForItsWholeLife) {
    Claimer menu("menu", log, odd);
    Claimer widget("widget", log);
    MultiRecorder layer("layer", log);
    dispatcher.addTargeted(&menu, -128, true);
    dispatcher.addTargeted(&widget, 0, false);
    dispatcher.addMulti(&layer);
    send(Phase::Began, {1, 2});
    send(Phase::Moved, {1, 2});
    send(Phase::Ended, {1});
    send(Phase::Cancelled, {2});
    EXPECT_EQ(log, (Log{"menu:began:1", "menu:began:2", "widget:began:2", "layer:began:2",
                        "menu:moved:1", "widget:moved:2", "layer:moved:2",
                        "menu:ended:1",
                        "widget:cancelled:2", "layer:cancelled:2"}));
}

// In each phase the targeted receiver is served before the multi-touch one, here with the swallow
// argument false.
TEST_F(TouchRoutingTest, ANonSwallowingClaimerSharesTheTouchWithTheLayers) {
    Claimer widget("widget", log);
    MultiRecorder layer("layer", log);
    dispatcher.addTargeted(&widget, 0, false);
    dispatcher.addMulti(&layer);
    tap(3);
    EXPECT_EQ(log, (Log{"widget:began:3", "layer:began:3", "widget:moved:3", "layer:moved:3", "widget:ended:3",
                        "layer:ended:3"}));
}

TEST_F(TouchRoutingTest, MultiTouchLayersAreServedNewestFirst) {
    MultiRecorder first("first", log);
    MultiRecorder second("second", log);
    dispatcher.addMulti(&first);
    dispatcher.addMulti(&second);
    send(Phase::Began, {4, 5});
    EXPECT_EQ(log, (Log{"second:began:4,5", "first:began:4,5"}));
}

TEST_F(TouchRoutingTest, RegistrationsDuringADispatchTakeEffectAfterIt) {
    Claimer added("added", log);
    Claimer removed("removed", log, [](Touch*) { return false; });
    Claimer changer("changer", log, [](Touch*) { return false; });
    // Runs while touch 1 is being handed out. The receiver being removed comes later in that same
    // pass and must still get its call; the one being added has an earlier priority but must wait
    // for the next dispatch.
    changer.onBegan = [&] {
        dispatcher.addTargeted(&added, -10, false);
        dispatcher.remove(&removed);
    };
    dispatcher.addTargeted(&changer, 0, false);
    dispatcher.addTargeted(&removed, 1, false);
    send(Phase::Began, {1});
    EXPECT_EQ(log, (Log{"changer:began:1", "removed:began:1"}));
    log.clear();
    // Left in place, the hook would register and remove the same receivers again on the next
    // touch.
    changer.onBegan = nullptr;
    send(Phase::Began, {2});
    EXPECT_EQ(log, (Log{"added:began:2", "changer:began:2"}));
    // A receiver registered mid-touch does not get that touch's later phases.
    log.clear();
    // Those who were offered touch 1 refused it. The added receiver claims all it is offered, so
    // the empty log shows that claims are settled at Began and not asked for again.
    send(Phase::Ended, {1});
    EXPECT_TRUE(log.empty());
}

// The layer never saw this touch begin. If removing the menu set the touch free, the layer would
// get a move and an end without a beginning.
TEST_F(TouchRoutingTest, RemovedClaimerGetsNoMoreButTheTouchStaysSwallowed) {
    Claimer menu("menu", log);
    MultiRecorder layer("layer", log);
    dispatcher.addTargeted(&menu, -128, true);
    dispatcher.addMulti(&layer);
    send(Phase::Began, {1});
    dispatcher.remove(&menu);
    send(Phase::Moved, {1});
    send(Phase::Ended, {1});
    EXPECT_EQ(log, (Log{"menu:began:1"}));
}

TEST_F(TouchRoutingTest, AnIdIsANewTouchOnceItsFingerLifted) {
    // The counter lives inside the lambda, hence mutable: n is 0 on the first call, which claims,
    // and above 0 afterwards, which refuses. The first tap is swallowed, and the second, with the
    // same id, must reach the layer in all its phases, so the old claim cannot have outlived the
    // finger.
    Claimer first("first", log, [n = 0](Touch*) mutable { return n++ == 0; });
    MultiRecorder layer("layer", log);
    dispatcher.addTargeted(&first, 0, true);
    dispatcher.addMulti(&layer);
    tap(1);
    tap(1);
    EXPECT_EQ(log, (Log{"first:began:1", "first:moved:1", "first:ended:1", "first:began:1", "layer:began:1",
                        "layer:moved:1", "layer:ended:1"}));
}

// What counts is the state at Began. Touch 1 began while enabled and is still followed while
// disabled; touch 2 began while disabled and stays ignored after enabling. The widget claims
// everything, so a missing line for touch 2 can't be a refusal.
TEST_F(TouchRoutingTest, WhileDisabledNewTouchesAreIgnoredForTheirWholeLife) {
    Claimer widget("widget", log);
    dispatcher.addTargeted(&widget, 0, false);
    send(Phase::Began, {1});
    dispatcher.setEnabled(false);
    send(Phase::Began, {2});
    send(Phase::Moved, {1, 2});
    dispatcher.setEnabled(true);
    send(Phase::Ended, {1, 2});
    EXPECT_EQ(log, (Log{"widget:began:1", "widget:moved:1", "widget:ended:1"}));
}
