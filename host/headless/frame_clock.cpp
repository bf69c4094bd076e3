/*
 * Reads the length of a frame from text and hands out the steps of a run. The option is cut out of
 * the arguments first, its value becomes a range, and the clock then draws each step from that
 * range. A peeked step is kept until it is taken, so looking ahead uses up no random number.
 */
#include "host/headless/frame_clock.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/random.h"

namespace headless {

namespace {

// Longer than this a frame is a stall, not a frame.
constexpr double kLongestStep = 1.0;
// No device draws faster; shorter steps only make a scripted second take
// longer to run (without end as they near 0).
constexpr double kShortestStep = 0.001;

std::optional<double> parseSeconds(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod reads nothing from an empty text and leaves end on its terminator, so emptiness is
    // checked apart. "0.5s" fails because end stops at the s, and nan needs isfinite because it
    // passes both range comparisons.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < kShortestStep ||
        value > kLongestStep)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<FrameStep> parseFrameStep(const std::string& text, std::string& problem) {
    std::size_t colon = text.find(':');
    std::optional<double> shortest = parseSeconds(text.substr(0, colon));
    std::optional<double> longest = colon == std::string::npos ? shortest : parseSeconds(text.substr(colon + 1));
    if (!shortest || !longest || *shortest > *longest) {
        problem = "--frame-step takes seconds S or MIN:MAX, each from 0.001 to 1, e.g. 0.004:0.05, not \"" +
                  text + "\"";
        return std::nullopt;
    }
    return FrameStep{*shortest, *longest};
}

std::optional<FrameStep> takeFrameStep(std::vector<std::string>& args, std::string& problem) {
    FrameStep step;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--frame-step") continue;
        if (i + 1 >= args.size()) {
            problem = "--frame-step needs a value";
            return std::nullopt;
        }
        std::optional<FrameStep> parsed = parseFrameStep(args[i + 1], problem);
        if (!parsed) return std::nullopt;
        step = *parsed;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // Undoes the loop's step after the erase. At 0 the unsigned index wraps round and ++i
        // brings it back to 0. A repeated option is taken out as well, and the last one counts.
        --i;
    }
    return step;
}

double FrameClock::upcoming() {
    if (!upcoming_)
        upcoming_ = step_.shortest == step_.longest
                        ? step_.shortest
                        : step_.shortest + (step_.longest - step_.shortest) * engine::randomUnit();
    return *upcoming_;
}

double FrameClock::take() {
    double step = upcoming();
    upcoming_.reset();
    return step;
}

}  // namespace headless
