#include "engine/java/jni/thread_environment.h"

#include "engine/base/log.h"

namespace engine {

namespace {

// Lives in each thread we attached; an attached thread that never detaches
// keeps the VM from shutting down.
struct Detacher {
    JavaVM* vm;
    ~Detacher() { vm->DetachCurrentThread(); }
};

}  // namespace

JNIEnv* threadEnvironment(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("java: no environment for this thread (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("java: cannot attach this thread");
        return nullptr;
    }
    thread_local Detacher detacher{vm};
    return env;
}

}  // namespace engine
