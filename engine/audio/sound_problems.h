#pragma once

#include <mutex>
#include <set>
#include <string>

namespace engine {

// A game asks for the same missing sound over and over (every tap of a button);
// the log says so once per name.
class SoundProblems {
public:
    void report(const std::string& name, const std::string& problem);

private:
    std::mutex mutex_;
    std::set<std::string> reported_;
};

}  // namespace engine
