#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications on the engine thread. Observers are keyed by target and
// name; the target is not retained, so an observer removes itself before it
// goes. Observers may add or remove observers (themselves included) from inside
// a callback: a removed observer is not called again, even later in the same post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // A second observer for the same target and name is ignored.
    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);

    void post(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
