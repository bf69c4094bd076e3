/*
 * Logs the first problem reported for a name and drops later ones, even when their reason differs.
 */
#include "engine/audio/sound_problems.h"

#include "engine/base/log.h"

namespace engine {

void SoundProblems::report(const std::string& name, const std::string& problem) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reported_.insert(name).second) return;
    log("audio: \"%s\" %s", name.c_str(), problem.c_str());
}

}  // namespace engine
