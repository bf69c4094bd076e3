// Natives of com.chalkstudio.harness.EngineProbe: they drive the
// engine's Java calls from inside a real JVM.
#include <jni.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "engine/java/java_calls.h"

namespace {

constexpr jint kFound = 1;
// A separate bit from kFound, so one result can carry both: 3 means the method was found and an
// exception was left pending.
constexpr jint kExceptionPending = 2;

// Atomic because the observer runs for calls made on the worker thread as well as on Java's own
// threads.
std::atomic<int> observedCalls{0};

// Plain copies of the Java strings. A jstring is a local reference, valid only in the thread and
// native call that received it, so the worker thread could not use the originals.
struct Request {
    std::string classPath;
    std::string method;
    std::string signature;
    std::optional<std::string> argument;
};

// The characters belong to the JVM until they are released, so they are copied first. text must
// not be null.
std::string textOf(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

Request readRequest(JNIEnv* env, jstring classPath, jstring method, jstring signature, jstring argument) {
    Request request{textOf(env, classPath), textOf(env, method), textOf(env, signature), std::nullopt};
    // A null argument from Java stays nullopt, which differs from an empty string: the call is
    // then made without an argument.
    if (argument) request.argument = textOf(env, argument);
    return request;
}

// Reports, and clears for the next check, an exception the engine left behind.
jint pendingFlag(JNIEnv* env) {
    if (!env->ExceptionCheck()) return 0;
    env->ExceptionClear();
    return kExceptionPending;
}

// Looks for a leftover exception after each call, because most JNI functions must not be called
// while one is pending. The flags are joined with OR, so a failure in the first of 100 calls still
// shows in the result. With times at 0 or below nothing is called and the result is 0.
jint callRepeatedly(JNIEnv* env, const Request& request, int times) {
    jint flags = 0;
    for (int i = 0; i < times; ++i) {
        engine::JavaCalls::callStatic(request.classPath, request.method, request.signature, request.argument);
        flags |= pendingFlag(env);
    }
    return flags;
}

}  // namespace

// The JVM runs this when the library is loaded, before it calls any of the natives below, so they
// can rely on the engine having its JavaVM and on the observer counting from the first call.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaCalls::setJavaVM(vm);
    engine::JavaCalls::setCallObserver([](const engine::JavaCall&) { ++observedCalls; });
    return JNI_VERSION_1_4;
}

// Returns kFound and kExceptionPending combined: 1 for found with nothing pending, 0 for not found
// with nothing pending, 2 or 3 when an exception was left behind.
extern "C" JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_EngineProbe_findAndCall(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature, jstring argument, jboolean asObject) {
    Request request = readRequest(env, classPath, method, signature, argument);
    jint flags = 0;
    {
        std::optional<engine::JavaStaticMethod> found =
            engine::JavaCalls::findStaticMethod(request.classPath, request.method, request.signature);
        // Checked before the call is made, so an exception from the lookup is cleared and cannot
        // disturb it.
        flags |= pendingFlag(env);
        if (found) {
            flags |= kFound;
            if (asObject)
                engine::JavaCalls::callStaticObject(*found, request.argument);
            else
                engine::JavaCalls::callStaticVoid(*found, request.argument);
        }
    }
    // The inner block has ended, so the found method is already destroyed and an exception left by
    // its cleanup is caught here too.
    return flags | pendingFlag(env);
}

extern "C" JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_EngineProbe_callStatic(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature, jstring argument, jint times) {
    return callRepeatedly(env, readRequest(env, classPath, method, signature, argument), times);
}

// Makes its calls from a thread that Java did not start. The first is made on its own because the
// thread has no JNIEnv until the engine attaches it; times - 1 calls follow, so one is made even
// when times is 0. A result of -1 means the thread was still not attached after that first call.
extern "C" JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_EngineProbe_callStaticFromNativeThread(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature, jstring argument, jint times) {
    Request request = readRequest(env, classPath, method, signature, argument);
    jint flags = 0;
    std::thread worker([&] {
        // The engine attaches this thread on its first call.
        engine::JavaCalls::callStatic(request.classPath, request.method, request.signature, request.argument);
        JNIEnv* own = nullptr;
        if (engine::JavaCalls::javaVM()->GetEnv(reinterpret_cast<void**>(&own), JNI_VERSION_1_4) != JNI_OK) {
            flags = -1;
            return;
        }
        flags = pendingFlag(own) | callRepeatedly(own, request, times - 1);
    });
    // The worker uses request and flags by reference, so it must end before this function returns.
    // After the join flags can be read without a lock.
    worker.join();
    return flags;
}

// textMethod travels in the request's argument and is dereferenced below, so it must not be null.
// Only the text of the last round is returned; null means that round gave none, or that times was
// 0.
extern "C" JNIEXPORT jstring JNICALL Java_com_chalkstudio_harness_EngineProbe_callStaticThenText(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature, jstring textMethod, jint times) {
    Request request = readRequest(env, classPath, method, signature, textMethod);
    std::optional<std::string> text;
    for (int i = 0; i < times; ++i) {
        text = engine::JavaCalls::callStaticThenText(request.classPath, request.method, request.signature,
                                                     *request.argument);
        // pendingFlag has already cleared the exception, which is what allows the NewStringUTF
        // call here. The remaining rounds are skipped.
        if (pendingFlag(env)) return env->NewStringUTF("PENDING");
    }
    return text ? env->NewStringUTF(text->c_str()) : nullptr;
}

// The count runs from the loading of the library and is not reset here, so a check on a few calls
// has to compare the values before and after them.
extern "C" JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_EngineProbe_observedCalls(JNIEnv*, jclass) {
    return observedCalls.load();
}
