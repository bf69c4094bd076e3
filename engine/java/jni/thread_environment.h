#pragma once

#include <jni.h>

namespace engine {

// The JNI environment of the calling thread. A thread that Java did not start
// is attached on first use and detached when it ends. Null if attaching fails.
JNIEnv* threadEnvironment(JavaVM* vm);

}  // namespace engine
