/*
 * Finds, calls and lets go of static Java methods through JNI, with JavaStaticMethod carrying the
 * state between the steps. findThroughJni fills the record with the thread's environment, a local
 * class reference and a method id; callThroughJni and textThroughJni use these, and
 * releaseJniReferences empties the record. A JNIEnv and its local references belong to one thread,
 * so a record must be used and released on the thread that looked it up. Failures clear the
 * pending Java exception, because most JNI functions may not be called while one is pending.
 */
#include "engine/java/jni/jni_calls.h"

#include "engine/base/log.h"
#include "engine/java/jni/thread_environment.h"

namespace engine {

namespace {

// The answer tells whether there was an exception, so this serves both as the check after a call
// and as clean-up after a null result.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

bool findThroughJni(JavaVM* vm, JavaStaticMethod& method) {
    JNIEnv* env = threadEnvironment(vm);
    if (!env) return false;
    jclass javaClass = env->FindClass(method.classPath.c_str());
    if (!javaClass) {
        clearPendingException(env);
        log("java: no class %s", method.classPath.c_str());
        return false;
    }
    jmethodID id = env->GetStaticMethodID(javaClass, method.methodName.c_str(), method.signature.c_str());
    if (!id) {
        clearPendingException(env);
        // The record is not filled in on this path, so releaseJniReferences would never see this
        // reference.
        env->DeleteLocalRef(javaClass);
        log("java: no static method %s.%s %s", method.classPath.c_str(), method.methodName.c_str(),
            method.signature.c_str());
        return false;
    }
    // Written only after both lookups succeed; a failed lookup leaves the record as it was.
    method.env = env;
    method.javaClass = javaClass;
    method.method = id;
    return true;
}

void callThroughJni(const JavaStaticMethod& method, const std::optional<std::string>& argument) {
    JNIEnv* env = method.env;
    // Passed even without an argument: JNI reads only as many slots as the signature has
    // parameters, so "()V" reads none.
    jvalue arguments[1] = {};
    jstring text = nullptr;
    if (argument) {
        text = env->NewStringUTF(argument->c_str());
        if (!text) {
            clearPendingException(env);
            log("java: cannot make the argument of %s.%s", method.classPath.c_str(), method.methodName.c_str());
            return;
        }
        arguments[0].l = text;
    }
    // The JNI call function has to suit the return type: "()Ljava/lang/String;" takes the object
    // call, "()V" the void one. An object result is a new local reference even though nobody wants
    // it.
    if (method.shape.returnsObject()) {
        jobject result = env->CallStaticObjectMethodA(method.javaClass, method.method, arguments);
        if (result) env->DeleteLocalRef(result);
    } else {
        env->CallStaticVoidMethodA(method.javaClass, method.method, arguments);
    }
    if (clearPendingException(env))
        log("java: %s.%s threw an exception", method.classPath.c_str(), method.methodName.c_str());
    // A native thread does not return to Java after each call, so undeleted local references would
    // pile up while it stays attached.
    if (text) env->DeleteLocalRef(text);
}

namespace {

// Inside a local frame of its caller's, which releases every reference made here.
std::optional<std::string> textInFrame(JNIEnv* env, const JavaStaticMethod& method, const std::string& textMethod) {
    jobject object = env->CallStaticObjectMethod(method.javaClass, method.method);
    // Checked before the object is looked at, since a return value means nothing once the call has
    // thrown.
    if (clearPendingException(env)) {
        log("java: %s.%s threw an exception", method.classPath.c_str(), method.methodName.c_str());
        return std::nullopt;
    }
    if (!object) return std::nullopt;
    jmethodID id = env->GetMethodID(env->GetObjectClass(object), textMethod.c_str(), "()Ljava/lang/String;");
    if (!id) {
        clearPendingException(env);
        log("java: no method %s ()Ljava/lang/String; on the result of %s.%s", textMethod.c_str(),
            method.classPath.c_str(), method.methodName.c_str());
        return std::nullopt;
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(object, id));
    if (clearPendingException(env)) {
        log("java: %s of %s.%s threw an exception", textMethod.c_str(), method.classPath.c_str(),
            method.methodName.c_str());
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        return std::nullopt;
    }
    // The characters belong to the VM and are valid only until the release below, so they are
    // copied first.
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace

std::optional<std::string> textThroughJni(const JavaStaticMethod& method, const std::string& textMethod) {
    JNIEnv* env = method.env;
    // Room for the object, its class and the string.
    if (env->PushLocalFrame(4) != 0) {
        clearPendingException(env);
        return std::nullopt;
    }
    std::optional<std::string> text = textInFrame(env, method, textMethod);
    // Reached whichever way textInFrame returns, which is why its early exits delete nothing. Null
    // means that no reference is carried out of the frame; the text is already a C++ string.
    env->PopLocalFrame(nullptr);
    return text;
}

void releaseJniReferences(JavaStaticMethod& method) {
    // Must come before the fields are cleared, as deleting needs both. A second call then finds
    // nulls and deletes nothing.
    if (method.env && method.javaClass) method.env->DeleteLocalRef(method.javaClass);
    method.javaClass = nullptr;
    method.method = nullptr;
    method.env = nullptr;
}

}  // namespace engine
