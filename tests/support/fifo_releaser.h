#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace chalk_test {

// Opens the FIFO for writing, again and again, once `patience` has passed:
// whatever is blocked opening or reading it is then let go, so that a test
// of a reader that waits for a writer ends (and fails) instead of hanging.
class FifoReleaser {
public:
    FifoReleaser(std::string path, std::chrono::milliseconds patience)
        : path_(std::move(path)), patience_(patience), thread_([this] { run(); }) {}
    ~FifoReleaser() {
        done_ = true;
        thread_.join();
    }
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;
    // Did a reader have the FIFO open once the patience was over?
    bool released() const { return released_; }

private:
    void run() {
        const auto until = std::chrono::steady_clock::now() + patience_;
        while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done_) {
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                close(fd);
                released_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string path_;
    std::chrono::milliseconds patience_;
    std::atomic<bool> done_{false}, released_{false};
    std::thread thread_;
};

}  // namespace chalk_test
