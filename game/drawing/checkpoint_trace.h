#pragma once

#include <initializer_list>

#include "engine/base/geometry.h"

namespace engine {
class PointArray;
}

// Checkpoint tracing, shared by the lesson and the race: strokes that pass
// over a picture's checkpoints remove them and count them; the lesson's
// eraser puts traced ones back.

// A checkpoint is covered when the square of side `checkpointSize` with its
// lower-left corner at the checkpoint meets the square of side `touchSize`
// with its lower-left corner at the touch, edges included. Sizes are design
// units, stretched by the window's factors `scale` (width / 1024, height / 768).
struct CoverTest {
    float checkpointSize = 10;
    float touchSize = 10;
    engine::Vec2 scale{1, 1};

    bool covers(engine::Vec2 checkpoint, engine::Vec2 touch) const {
        return checkpoint.x <= touch.x + touchSize * scale.x && touch.x <= checkpoint.x + checkpointSize * scale.x &&
               checkpoint.y <= touch.y + touchSize * scale.y && touch.y <= checkpoint.y + checkpointSize * scale.y;
    }
};

// The lesson's test: a touch within 10 units of a checkpoint on each axis.
inline CoverTest lessonCoverTest(engine::Vec2 windowFactors) { return {10, 10, windowFactors}; }
// The race's: 5-unit checkpoints under 10-unit touches.
inline CoverTest raceCoverTest(engine::Vec2 windowFactors) { return {5, 10, windowFactors}; }

// Draw mode: walks `remaining` from its start and removes every checkpoint
// that one of `touches` covers, adding 1 to `counter` for each and logging the
// new count and "<counterLog>" with the counter. The checkpoint that slides
// into a removed one's place is not tested again in this pass: the next move
// takes it. Returns the number removed.
int removeCoveredCheckpoints(engine::PointArray& remaining, const CoverTest& test,
                               std::initializer_list<engine::Vec2> touches, int& counter, const char* counterLog);

// Erase mode: every checkpoint of the picture's whole list `full` under the
// touch that was traced (it has fewer copies in `remaining` than in `full`)
// goes back to the end of `remaining`, once, taking 1 off `counter`, which
// never falls below 0. Checkpoints still to be traced are left alone, so the
// list never grows past the picture's. Returns the number put back.
int restoreErasedCheckpoints(engine::PointArray& remaining, const engine::PointArray& full, const CoverTest& test,
                               engine::Vec2 touch, int& counter, const char* counterLog);
