#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

// Gives each physical finger a small touch id for its whole life, as a phone
// reports them: the lowest free id, reused once that finger is lifted.
class FingerIds {
public:
    // A new finger; nullopt when it is already known.
    std::optional<int> press(int64_t finger);
    std::optional<int> find(int64_t finger) const;
    // The finger's id, freed for reuse.
    std::optional<int> lift(int64_t finger);
    bool empty() const { return ids_.empty(); }

private:
    std::map<int64_t, int> ids_;
    std::set<int> used_;
};
