#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace chalk_test {

// Routes engine log lines into memory for the life of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> lines() const;
    // Lines containing the text.
    size_t count(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace chalk_test
