#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style debug line to the platform log (standard error unless a host sink is set).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The host may route log lines elsewhere (the headless host prefixes "log: ").
void setLogSink(std::function<void(const std::string&)> sink);

// A failed check is logged with where it happened and the game carries on.
void softAssert(bool condition, const char* handler, const char* file, int line);

}  // namespace engine

#define ENGINE_SOFT_ASSERT(cond, handler) ::engine::softAssert((cond), (handler), __FILE__, __LINE__)
