#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/touch.h"

namespace engine {

// A single-touch receiver (menus and widgets). It claims a touch by returning
// true from touchBegan and then alone gets that touch's later phases.
class TargetedTouchReceiver {
public:
    virtual ~TargetedTouchReceiver() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

// A layer's multi-touch handlers; each phase gets the set of touches.
class MultiTouchReceiver {
public:
    virtual ~MultiTouchReceiver() = default;
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
};

// Routes host touches: first the targeted receivers by priority (lower first;
// equal priority: the newest registration first). A claiming receiver that
// swallows removes the touch from what everyone after it sees, for the touch's
// whole life. Then the multi-touch receivers get what is left, newest first.
// Registrations and removals made during a dispatch take effect after it.
// While disabled, new touches are ignored for their whole life; touches that
// began before still get their later phases.
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addTargeted(TargetedTouchReceiver* receiver, int priority, bool swallows);
    void addMulti(MultiTouchReceiver* receiver);
    void remove(TargetedTouchReceiver* receiver);
    void remove(MultiTouchReceiver* receiver);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touches in window coordinates, as the director converts them.
    void dispatch(Phase phase, const std::vector<Touch*>& touches);

private:
    struct Targeted {
        TargetedTouchReceiver* receiver;
        int priority;
        bool swallows;
        unsigned order;
        std::set<int> claimed;  // touch ids this receiver claimed
    };
    struct Pending {
        bool add;
        Targeted targeted;
        MultiTouchReceiver* multi;
    };
    void applyPending();
    void insertTargeted(const Targeted& entry);
    void deliverTargeted(Phase phase, const std::vector<Touch*>& touches, std::vector<Touch*>& unswallowed);
    void forgetTouches(const std::vector<Touch*>& touches);

    std::vector<Targeted> targeted_;
    std::vector<MultiTouchReceiver*> multi_;
    std::vector<Pending> pending_;
    std::set<int> swallowed_;
    std::set<int> live_;  // touches whose began was delivered
    unsigned order_ = 0;
    bool dispatching_ = false;
    bool enabled_ = true;
};

}  // namespace engine
