#pragma once

#include <optional>
#include <string>
#include <vector>

namespace headless {

// How long the frames of a headless run last: all the same, or each one drawn
// from a range by the game's seeded random source, as a real device's frames
// come unevenly. Either way a run replays exactly.
struct FrameStep {
    double shortest = 1.0 / 60;
    double longest = 1.0 / 60;
};

// Reads "S" or "MIN:MAX" in seconds; the problem when it is neither.
std::optional<FrameStep> parseFrameStep(const std::string& text, std::string& problem);

// Takes "--frame-step VALUE" out of the arguments; the problem when its value is bad or missing.
std::optional<FrameStep> takeFrameStep(std::vector<std::string>& args, std::string& problem);

// The steps of the frames to come, one by one.
class FrameClock {
public:
    explicit FrameClock(FrameStep step) : step_(step) {}
    // The next frame's step, drawn once and kept until taken.
    double upcoming();
    double take();

private:
    FrameStep step_;
    std::optional<double> upcoming_;
};

}  // namespace headless
