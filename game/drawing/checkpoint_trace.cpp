/*
 * Tracks tracing progress by editing one list, remaining, against the picture's full list. There
 * is no list of traced points: a point counts as traced when remaining holds fewer copies of it
 * than full. Removing and restoring each adjust the caller's counter in step with the list.
 */
#include "game/drawing/checkpoint_trace.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/point_array.h"

namespace {

std::size_t copiesOf(const std::vector<engine::Vec2>& points, engine::Vec2 point) {
    return static_cast<std::size_t>(std::count(points.begin(), points.end(), point));
}

}  // namespace

int removeCoveredCheckpoints(engine::PointArray& remaining, const CoverTest& test,
                               std::initializer_list<engine::Vec2> touches, int& counter, const char* counterLog) {
    int removed = 0;
    for (std::size_t i = 0; i < remaining.count(); ++i) {
        const engine::Vec2 checkpoint = remaining.get(i);
        const bool covered = std::any_of(touches.begin(), touches.end(),
                                         [&](engine::Vec2 touch) { return test.covers(checkpoint, touch); });
        if (!covered) continue;
        // With A, B and C all covered, A goes, B slides to index 0, and the loop goes on to index
        // 1, where C now stands. B stays for the next call.
        remaining.removeAt(i);
        ++counter;
        ++removed;
        engine::log("mypointarray->count()===%d", static_cast<int>(remaining.count()));
        // counterLog is itself the format string, so it must take exactly one int.
        engine::log(counterLog, counter);
    }
    return removed;
}

int restoreErasedCheckpoints(engine::PointArray& remaining, const engine::PointArray& full, const CoverTest& test,
                               engine::Vec2 touch, int& counter, const char* counterLog) {
    int restored = 0;
    // The walk is over full because traced points are no longer in remaining.
    for (const engine::Vec2 checkpoint : full.points()) {
        if (!test.covers(checkpoint, touch)) continue;
        // A checkpoint listed twice in the picture may come back twice, no more.
        if (copiesOf(remaining.points(), checkpoint) >= copiesOf(full.points(), checkpoint)) continue;
        // The copies are counted afresh for each candidate: with P twice in full and not in
        // remaining, the first P sees 0 of 2 and the second 1 of 2, so both return; a further
        // touch sees 2 of 2 and adds nothing.
        remaining.add(checkpoint);
        counter = std::max(0, counter - 1);
        ++restored;
        engine::log("mypointarray->count()===%d", static_cast<int>(remaining.count()));
        engine::log(counterLog, counter);
    }
    return restored;
}
