/*
 * Maps a class path and method name to a handler and runs the match for each dispatched call, with
 * one mutex guarding the map.
 */
#include "engine/java/table/handler_table.h"

namespace engine {

JavaHandlerTable& JavaHandlerTable::instance() {
    static JavaHandlerTable table;
    return table;
}

void JavaHandlerTable::add(const std::string& classPath, const std::string& methodName, JavaCalls::Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Adding the same pair again replaces its earlier handler.
    handlers_[{classPath, methodName}] = std::move(handler);
}

void JavaHandlerTable::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
}

void JavaHandlerTable::dispatch(const JavaCall& call) const {
    JavaCalls::Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = handlers_.find({call.classPath, call.methodName});
        if (found == handlers_.end()) return;
        // Copied so that it stays alive if clear() or add() drops the entry while it runs.
        handler = found->second;
    }
    // A handler may itself call into Java or register handlers.
    handler(call.signature, call.argument);
}

}  // namespace engine
