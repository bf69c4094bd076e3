/*
 * Keeps observers in the order they were added and calls the matching ones directly inside post().
 * The list and the snapshots of running posts share each observer through a shared_ptr, so a
 * removal reaches both.
 */
#include "engine/notify/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    // The observer already there keeps its callback; the new one is dropped.
    for (const auto& observer : observers_)
        if (observer->target == target && observer->name == name) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        bool matches = observer->target == target && observer->name == name;
        // Erasing does not touch the snapshot of a post in progress, so the flag is what stops a
        // later call there.
        if (matches) observer->removed = true;
        return matches;
    });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        bool matches = observer->target == target;
        if (matches) observer->removed = true;
        return matches;
    });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    // Callbacks may change the list; walk a copy and skip those removed meanwhile.
    std::vector<std::shared_ptr<Observer>> snapshot;
    // An observer added by a callback is not in this snapshot and first hears the next post.
    for (const auto& observer : observers_)
        if (observer->name == name) snapshot.push_back(observer);
    for (const auto& observer : snapshot)
        if (!observer->removed) observer->callback(object);
}

}  // namespace engine
