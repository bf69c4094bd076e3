/*
 * Formats a message on the caller's stack, then passes it to the installed sink, or to standard
 * error when there is none. One mutex covers both replacing and calling the sink, so a sink must
 * not call log() or setLogSink() itself.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> newSink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(newSink);
}

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 4095 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Lines may come from the host's threads too (advertisement reports).
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink())
        sink()(buffer);
    else
        std::fprintf(stderr, "%s\n", buffer);
}

// Only logs; the caller carries on and must handle the bad state itself.
void softAssert(bool condition, const char* handler, const char* file, int line) {
    if (condition) return;
    log("%s: invalid state (%s:%d)", handler, file, line);
}

}  // namespace engine
