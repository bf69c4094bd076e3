/*
 * Keeps ids_ and used_ in step: press adds to both and lift removes from both. With ids 0 and 2 in
 * use, the next finger gets 1.
 */
#include "host/desktop/finger_ids.h"

std::optional<int> FingerIds::press(int64_t finger) {
    if (ids_.count(finger)) return std::nullopt;
    int id = 0;
    while (used_.count(id)) ++id;
    used_.insert(id);
    ids_[finger] = id;
    return id;
}

std::optional<int> FingerIds::find(int64_t finger) const {
    auto it = ids_.find(finger);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> FingerIds::lift(int64_t finger) {
    auto it = ids_.find(finger);
    if (it == ids_.end()) return std::nullopt;
    int id = it->second;
    used_.erase(id);
    ids_.erase(it);
    return id;
}
