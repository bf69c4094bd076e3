#pragma once

#include <optional>
#include <string>

#include "engine/java/java_calls.h"

namespace engine {

// Looks the method up through JNI and fills in its environment, class and id.
// A failed lookup clears the Java exception it raised and gives false.
bool findThroughJni(JavaVM* vm, JavaStaticMethod& method);

// Calls a found method as a void or an object call, by its signature; the
// result, the argument string and any exception the method throws are dropped.
void callThroughJni(const JavaStaticMethod& method, const std::optional<std::string>& argument);

void releaseJniReferences(JavaStaticMethod& method);

// The text of `object.textMethod()` for the object a found static method
// returns; nothing when a call throws or returns null. The local references
// made on the way are released before this returns.
std::optional<std::string> textThroughJni(const JavaStaticMethod& method, const std::string& textMethod);

}  // namespace engine
