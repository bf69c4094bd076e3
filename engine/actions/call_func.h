#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace engine {

// Calls back once when reached; the callback may remove the node from its
// parent or stop the node's actions.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> callback);

    template <class T>
    static CallFunc* create(T* target, void (T::*member)()) {
        return create([target, member] { (target->*member)(); });
    }
    // The node running the action is passed as the sender.
    template <class T>
    static CallFunc* create(T* target, void (T::*member)(Node*)) {
        return createWithSender([target, member](Node* sender) { (target->*member)(sender); });
    }
    // With an object handed back as the second argument.
    template <class T, class Object>
    static CallFunc* create(T* target, void (T::*member)(Node*, Object*), Object* object) {
        return createWithSender([target, member, object](Node* sender) { (target->*member)(sender, object); });
    }

    static CallFunc* createWithSender(std::function<void(Node*)> callback);
    void update(float progress) override;
    Action* clone() const override;

private:
    std::function<void(Node*)> callback_;
};

}  // namespace engine
