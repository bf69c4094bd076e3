#include "jni/engine_thread.h"

#include <atomic>
#include <thread>

#include "engine/base/log.h"

namespace chalk {

namespace {

// No thread until the first renderer start.
std::atomic<std::thread::id> engineThread;

bool admitted(bool isEngineThread, const char* entry) {
    if (!isEngineThread) engine::log("%s refused: not on the engine's thread", entry);
    return isEngineThread;
}

}  // namespace

bool claimEngineThread(const char* entry) {
    std::thread::id none;
    const std::thread::id caller = std::this_thread::get_id();
    // Two first starts at once: one thread wins, the other is refused.
    return admitted(engineThread.compare_exchange_strong(none, caller) || none == caller, entry);
}

bool onEngineThread(const char* entry) {
    return admitted(engineThread.load() == std::this_thread::get_id(), entry);
}

}  // namespace chalk
