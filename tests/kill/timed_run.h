#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The headless game run on a script, its lines read as they come, with a
// SIGKILL at a chosen moment.
namespace kill_test {

using Clock = std::chrono::steady_clock;

struct Line {
    std::string text;
    Clock::duration at;  // since the game was started
};

// When to kill: `delay` after the `occurrence`-th (0 the first) line equal to
// `trigger`, or, with no trigger, `delay` after the start.
struct KillPlan {
    std::string trigger;
    int occurrence = 0;
    Clock::duration delay{};
};

struct TimedRun {
    std::vector<Line> lines;
    bool killed = false;
};

// `onLine` sees each line as it arrives, while the game goes on.
TimedRun runTimed(const std::string& host, const std::string& dataDir, const std::string& script,
                  const std::optional<KillPlan>& plan, const std::function<void(const std::string&)>& onLine);

}  // namespace kill_test
