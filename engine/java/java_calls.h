#pragma once

#include <functional>
#include <jni.h>
#include <optional>
#include <string>

#include "engine/java/java_signature.h"

namespace engine {

// A static Java method that was found. With a Java VM it holds a local
// reference of the finding thread, so it is used and dropped on that thread.
class JavaStaticMethod {
public:
    JavaStaticMethod(std::string classPath, std::string methodName, std::string signature, JavaSignature shape);
    JavaStaticMethod(JavaStaticMethod&& other) noexcept;
    JavaStaticMethod& operator=(JavaStaticMethod&&) = delete;
    JavaStaticMethod(const JavaStaticMethod&) = delete;
    ~JavaStaticMethod();

    std::string classPath;
    std::string methodName;
    std::string signature;
    JavaSignature shape;
    // Set only when a Java VM is in use.
    JNIEnv* env = nullptr;
    jclass javaClass = nullptr;
    jmethodID method = nullptr;
};

// One call as the host's side sees it; the headless host prints these.
struct JavaCall {
    std::string classPath;
    std::string methodName;
    std::string signature;
    std::optional<std::string> argument;
};

// Calls into the host's Java side: static methods found by class path (with
// slashes), method name and JNI signature, called without an argument or with
// one string. Every call is fire-and-forget; a method that cannot be found
// makes the call do nothing. With a Java VM (stored from JNI_OnLoad) the calls
// go through JNI; without one they go to handlers the host registers.
class JavaCalls {
public:
    using Handler = std::function<void(const std::string& signature, const std::optional<std::string>& argument)>;
    using Observer = std::function<void(const JavaCall& call)>;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    static std::optional<JavaStaticMethod> findStaticMethod(const std::string& classPath,
                                                            const std::string& methodName,
                                                            const std::string& signature);
    // For methods returning void, and for methods returning an object, whose result is dropped.
    static void callStaticVoid(const JavaStaticMethod& method, const std::optional<std::string>& argument = {});
    static void callStaticObject(const JavaStaticMethod& method, const std::optional<std::string>& argument = {});

    // Finds and calls in one go, as a void or an object call by the signature.
    static void callStatic(const std::string& classPath, const std::string& methodName, const std::string& signature,
                           const std::optional<std::string>& argument = {});

    // With a Java VM only: calls a static method that takes nothing and
    // returns an object, then the object's method `textMethod`, which takes
    // nothing and returns a String, and gives that string's text (for the
    // device's language: "java/util/Locale", "getDefault",
    // "()Ljava/util/Locale;", "getLanguage"). Any exception is cleared and
    // every local reference released; nothing when a step fails or returns
    // null, or without a VM.
    static std::optional<std::string> callStaticThenText(const std::string& classPath, const std::string& methodName,
                                                         const std::string& signature, const std::string& textMethod);

    // Without a Java VM: the host's side of a method; an unregistered one does nothing.
    static void registerHandler(const std::string& classPath, const std::string& methodName, Handler handler);
    static void clearHandlers();

    // Sees every call that is made, in either mode.
    static void setCallObserver(Observer observer);
};

}  // namespace engine
