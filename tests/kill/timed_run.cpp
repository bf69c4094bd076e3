/*
 * Starts the game, splits its output into lines stamped with their arrival time, and sends SIGKILL
 * once a deadline passes. The deadline is set at the start or when the trigger line arrives. The
 * loop ends when the output closes, not at the kill, so lines already in the pipe are still
 * collected.
 */
#include "kill/timed_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "studio/free_drawing/harness/headless_game.h"

namespace kill_test {

TimedRun runTimed(const std::string& host, const std::string& dataDir, const std::string& script,
                  const std::optional<KillPlan>& plan, const std::function<void(const std::string&)>& onLine) {
    const std::string scriptPath = chalk_test::writeScriptFile(script);
    const Clock::time_point start = Clock::now();
    const chalk_test::HostProcess game =
        chalk_test::startHost(host, {"--data", dataDir, "--lang", "en", "--script", scriptPath});
    // A pid of -1 must not reach kill(), where it means every process the user may signal.
    if (game.pid < 0) std::abort();
    const pid_t child = game.pid;
    const int output = game.output;

    TimedRun run;
    std::optional<Clock::time_point> deadline;
    if (plan && plan->trigger.empty()) deadline = start + plan->delay;
    int seen = 0;
    std::string pending;
    bool open = true;
    while (open) {
        int timeout = -1;
        if (deadline && !run.killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            // A negative timeout would make poll wait without limit, so an overdue deadline
            // becomes 0. With 0.4 ms left the cast also gives 0, and the loop polls without
            // waiting until the deadline.
            timeout = static_cast<int>(std::max<long long>(left, 0));
        }
        pollfd ready{output, POLLIN, 0};
        const int polled = poll(&ready, 1, timeout);
        if (deadline && !run.killed && Clock::now() >= *deadline) {
            kill(child, SIGKILL);
            run.killed = true;
        }
        if (polled <= 0) continue;
        char buffer[65536];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) {
            open = false;
            continue;
        }
        // A read may end in mid-line; the rest waits here for the next one, and a last line
        // without its newline is never reported.
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            std::string text = pending.substr(0, end);
            pending.erase(0, end + 1);
            const Clock::duration at = Clock::now() - start;
            // seen advances only on a matching line, as the tests before it short-circuit:
            // occurrence 2 arms the deadline at the third match.
            if (plan && !plan->trigger.empty() && !deadline && text == plan->trigger && seen++ == plan->occurrence)
                deadline = Clock::now() + plan->delay;
            // Lines still in the pipe after the kill were printed before it.
            onLine(text);
            run.lines.push_back({std::move(text), at});
        }
        // A short delay may have run out while the lines were handled, so this kills without
        // another poll.
        if (deadline && !run.killed && Clock::now() >= *deadline) {
            kill(child, SIGKILL);
            run.killed = true;
        }
    }
    close(output);
    int status = 0;
    // Reaped only here, so the pid cannot pass to another process while the loop may still signal
    // it.
    waitpid(child, &status, 0);
    std::remove(scriptPath.c_str());
    return run;
}

}  // namespace kill_test
