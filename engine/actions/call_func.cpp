/*
 * Wraps a callable as an action; both factories store the form that takes the node, and update
 * ignores the progress.
 */
#include "engine/actions/call_func.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createWithSender([callback = std::move(callback)](Node*) {
        // The wrapper itself is not empty, so update's check cannot catch an empty callback.
        if (callback) callback();
    });
}

CallFunc* CallFunc::createWithSender(std::function<void(Node*)> callback) {
    auto* action = new CallFunc;
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (callback_) callback_(target_);
}

Action* CallFunc::clone() const { return createWithSender(callback_); }

}  // namespace engine
