/*
 * dispatch narrows a batch of touches to the ones it may deliver, and deliverTargeted offers these
 * to the targeted receivers, shortening a working list as touches are swallowed. What remains on
 * that list goes to the multi-touch receivers. live_, swallowed_ and each entry's claimed set are
 * keyed by touch id and carry the decisions made at Began into the later phases, until
 * forgetTouches drops them. While dispatching_ is set, adding and removing only queue into
 * pending_, so the lists being walked keep their shape; applyPending replays the queue afterwards.
 */
#include "engine/core/touch_dispatcher.h"

#include <algorithm>

namespace engine {

namespace {

bool contains(const std::vector<Touch*>& touches, const Touch* touch) {
    return std::find(touches.begin(), touches.end(), touch) != touches.end();
}

}  // namespace

void TouchDispatcher::addTargeted(TargetedTouchReceiver* receiver, int priority, bool swallows) {
    // The order number is taken at the call, even when the entry is only queued, so registrations
    // made during a dispatch rank among equals by when they were made.
    Targeted entry{receiver, priority, swallows, ++order_, {}};
    if (dispatching_)
        pending_.push_back({true, entry, nullptr});
    else
        insertTargeted(entry);
}

void TouchDispatcher::addMulti(MultiTouchReceiver* receiver) {
    if (dispatching_)
        pending_.push_back({true, {}, receiver});
    else if (std::find(multi_.begin(), multi_.end(), receiver) == multi_.end())
        multi_.push_back(receiver);
}

void TouchDispatcher::remove(TargetedTouchReceiver* receiver) {
    if (dispatching_) {
        // A queued removal needs only the receiver pointer. The null multi marks it as a targeted
        // change for applyPending.
        pending_.push_back({false, {receiver, 0, false, 0, {}}, nullptr});
        return;
    }
    // The entry's claims go with it, but swallowed_ is untouched: a touch this receiver swallowed
    // stays hidden from the multi-touch receivers until it ends.
    std::erase_if(targeted_, [receiver](const Targeted& entry) { return entry.receiver == receiver; });
}

void TouchDispatcher::remove(MultiTouchReceiver* receiver) {
    if (dispatching_) {
        pending_.push_back({false, {}, receiver});
        return;
    }
    std::erase(multi_, receiver);
}

void TouchDispatcher::insertTargeted(const Targeted& entry) {
    // Registering again keeps the first registration.
    for (const Targeted& existing : targeted_)
        if (existing.receiver == entry.receiver) return;
    // Lower priority first; equal priority, newest first.
    auto at = std::find_if(targeted_.begin(), targeted_.end(), [&entry](const Targeted& other) {
        // With priorities 0, 5, 5 in the list, a new 5 stops at index 1, ahead of both older
        // fives.
        return other.priority > entry.priority || (other.priority == entry.priority && other.order < entry.order);
    });
    targeted_.insert(at, entry);
}

void TouchDispatcher::applyPending() {
    std::vector<Pending> pending;
    // dispatching_ is already false here, so addMulti and remove act on the lists instead of
    // queueing again.
    pending.swap(pending_);
    for (const Pending& change : pending) {
        if (change.multi) {
            if (change.add)
                addMulti(change.multi);
            else
                remove(change.multi);
        } else if (change.add) {
            // Inserted directly, since addTargeted would give the entry a new order number.
            insertTargeted(change.targeted);
        } else {
            remove(change.targeted.receiver);
        }
    }
}

void TouchDispatcher::deliverTargeted(Phase phase, const std::vector<Touch*>& touches,
                                      std::vector<Touch*>& unswallowed) {
    for (Targeted& entry : targeted_) {
        if (phase == Phase::Began) {
            // Each receiver sees what the swallowing claimers before it left.
            for (Touch* touch : std::vector<Touch*>(unswallowed)) {
                // The loop walks a copy because the erase below changes unswallowed. A claim
                // without swallowing leaves the touch in place, so several receivers can claim the
                // same one.
                if (!entry.receiver->touchBegan(touch)) continue;
                entry.claimed.insert(touch->id());
                if (entry.swallows) {
                    swallowed_.insert(touch->id());
                    std::erase(unswallowed, touch);
                }
            }
            continue;
        }
        // Later phases go to the claimers alone.
        for (Touch* touch : touches) {
            if (!entry.claimed.count(touch->id())) continue;
            switch (phase) {
                case Phase::Moved: entry.receiver->touchMoved(touch); break;
                case Phase::Ended: entry.receiver->touchEnded(touch); break;
                case Phase::Cancelled: entry.receiver->touchCancelled(touch); break;
                case Phase::Began: break;
            }
        }
    }
}

void TouchDispatcher::forgetTouches(const std::vector<Touch*>& touches) {
    for (const Touch* touch : touches) {
        // Once the id is forgotten it can serve a new finger; while it is in live_, another Began
        // with it is dropped.
        live_.erase(touch->id());
        swallowed_.erase(touch->id());
        for (Targeted& entry : targeted_) entry.claimed.erase(touch->id());
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    std::vector<Touch*> active;
    for (Touch* touch : touches) {
        if (phase == Phase::Began) {
            // An id skipped while disabled never enters live_, and that is what makes its later
            // phases be ignored too.
            if (!enabled_ || live_.count(touch->id())) continue;
            live_.insert(touch->id());
        } else if (!live_.count(touch->id())) {
            continue;
        }
        if (!contains(active, touch)) active.push_back(touch);
    }
    if (active.empty()) return;

    // Receivers are nodes; each is kept alive while the dispatch may still call it.
    std::vector<Ref*> held;
    // A receiver that is not a Ref gives a null cast and is not retained, so it has to outlive the
    // dispatch by other means.
    for (const Targeted& entry : targeted_)
        if (auto* ref = dynamic_cast<Ref*>(entry.receiver)) held.push_back(ref);
    for (MultiTouchReceiver* receiver : multi_)
        if (auto* ref = dynamic_cast<Ref*>(receiver)) held.push_back(ref);
    for (Ref* ref : held) ref->retain();
    dispatching_ = true;

    std::vector<Touch*> unswallowed;
    // Touches swallowed in an earlier Began are left out here, while active still holds them for
    // their claimers.
    for (Touch* touch : active)
        if (!swallowed_.count(touch->id())) unswallowed.push_back(touch);
    deliverTargeted(phase, active, unswallowed);
    if (!unswallowed.empty()) {
        for (auto it = multi_.rbegin(); it != multi_.rend(); ++it) {
            switch (phase) {
                case Phase::Began: (*it)->touchesBegan(unswallowed); break;
                case Phase::Moved: (*it)->touchesMoved(unswallowed); break;
                case Phase::Ended: (*it)->touchesEnded(unswallowed); break;
                case Phase::Cancelled: (*it)->touchesCancelled(unswallowed); break;
            }
        }
    }

    dispatching_ = false;
    if (phase == Phase::Ended || phase == Phase::Cancelled) forgetTouches(active);
    applyPending();
    // Released last: until applyPending has run, the lists may still point at receivers that were
    // removed during the dispatch.
    for (Ref* ref : held) ref->release();
}

}  // namespace engine
