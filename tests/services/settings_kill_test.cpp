#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/settings/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

constexpr int kFillerKeys = 60;

std::string fillerKey(int i) { return "filler " + std::to_string(i); }

// Child: rewrites the whole store with round number n, flushes, and reports n
// on the pipe once the flush has returned. Never returns.
[[noreturn]] void writeRoundsUntilKilled(const std::string& path, int reportFd) {
    engine::SettingsStore store(path);
    for (int32_t n = store.getInt("round") + 1;; ++n) {
        store.setInt("round", n);
        store.setBool("odd", n % 2 == 1);
        for (int i = 0; i < kFillerKeys; ++i) store.setInt(fillerKey(i), n * 1000 + i);
        if (!store.flush()) _exit(2);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

// Every round number the child reported since the last reading.
int32_t lastReported(int readFd, int32_t previous) {
    int32_t n = previous;
    int32_t value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) n = value;
    return n;
}

TEST(SettingsStoreUnderKill, EveryReopenedStoreHoldsAFlushedStoreWhole) {
    chalk_test::TempDir dir;
    const std::string path = dir.file("settings.txt");
    std::mt19937 random(20261227u);
    std::uniform_int_distribution<int> killAfterMicros(0, 25000);
    chalk_test::LogCapture log;

    int32_t flushed = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeRoundsUntilKilled(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
        flushed = lastReported(pipeFds[0], flushed);
        close(pipeFds[0]);

        engine::SettingsStore reopened(path);
        const int32_t n = reopened.getInt("round");
        // The flush that was cut short may or may not have landed; none before it may be lost.
        ASSERT_GE(n, flushed) << "round " << round;
        ASSERT_LE(n, flushed + 1) << "round " << round;
        ASSERT_EQ(reopened.getBool("odd"), n % 2 == 1) << "round " << round;
        for (int i = 0; i < kFillerKeys; ++i)
            ASSERT_EQ(reopened.getInt(fillerKey(i)), n == 0 ? 0 : n * 1000 + i) << "round " << round;
        flushed = n;
    }
    EXPECT_EQ(log.count("settings:"), 0u) << log.lines().front();
    EXPECT_GT(flushed, kRounds / 2);  // the children did get on with flushing
}

}  // namespace
