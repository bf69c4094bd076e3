#pragma once

namespace engine {
class PointArray;
}

// A screen with a checkpoint list still to be traced (the lesson and the
// race), so that the headless host's dump can print it.
class CheckpointHolder {
public:
    virtual ~CheckpointHolder() = default;
    virtual const engine::PointArray* remainingCheckpoints() const = 0;
};
