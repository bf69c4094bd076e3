#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/java/java_calls.h"

namespace engine {

// The host's stand-ins for Java methods when there is no Java VM, by class
// path and method name.
class JavaHandlerTable {
public:
    static JavaHandlerTable& instance();

    void add(const std::string& classPath, const std::string& methodName, JavaCalls::Handler handler);
    void clear();
    // Runs the registered handler, if any, outside the table's lock.
    void dispatch(const JavaCall& call) const;

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, JavaCalls::Handler> handlers_;
};

}  // namespace engine
