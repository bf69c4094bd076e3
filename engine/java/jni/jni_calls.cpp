#include "engine/java/jni/jni_calls.h"

#include "engine/base/log.h"
#include "engine/java/jni/thread_environment.h"

namespace engine {

namespace {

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
        env->DeleteLocalRef(javaClass);
        log("java: no static method %s.%s %s", method.classPath.c_str(), method.methodName.c_str(),
            method.signature.c_str());
        return false;
    }
    method.env = env;
    method.javaClass = javaClass;
    method.method = id;
    return true;
}

void callThroughJni(const JavaStaticMethod& method, const std::optional<std::string>& argument) {
    JNIEnv* env = method.env;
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
    if (method.shape.returnsObject()) {
        jobject result = env->CallStaticObjectMethodA(method.javaClass, method.method, arguments);
        if (result) env->DeleteLocalRef(result);
    } else {
        env->CallStaticVoidMethodA(method.javaClass, method.method, arguments);
    }
    if (clearPendingException(env))
        log("java: %s.%s threw an exception", method.classPath.c_str(), method.methodName.c_str());
    if (text) env->DeleteLocalRef(text);
}

void releaseJniReferences(JavaStaticMethod& method) {
    if (method.env && method.javaClass) method.env->DeleteLocalRef(method.javaClass);
    method.javaClass = nullptr;
    method.method = nullptr;
    method.env = nullptr;
}

}  // namespace engine
