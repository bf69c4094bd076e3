#pragma once

#include <climits>

// The next value of a count the settings store keeps, checked as it is read:
// a negative stored value is damage and counts from 0 again, and the largest
// value stays the largest rather than overflowing.
inline int nextSavedCount(int stored) {
    if (stored < 0) return 1;
    return stored == INT_MAX ? INT_MAX : stored + 1;
}
