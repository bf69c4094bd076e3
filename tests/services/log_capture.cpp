/*
 * Collects log lines through the engine's log sink under a mutex, so lines may arrive from other
 * threads while a test reads them.
 */
#include "log_capture.h"

#include "engine/base/log.h"

namespace chalk_test {

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

// The sink points at this object and must be removed before it is gone.
LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

size_t LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    // A line counts once, however often the text occurs in it.
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace chalk_test
