/*
 * Finds static Java methods and calls them through JNI or through registered handlers.
 * findStaticMethod parses the signature into a shape and, if a VM is stored, resolves the method
 * there. The void and object calls meet in call, which checks the shape, tells the observer and
 * then picks the route by the method's own env. callStaticThenText needs the returned object, so
 * it works through JNI alone.
 */
#include "engine/java/java_calls.h"

#include <atomic>
#include <mutex>

#include "engine/base/log.h"
#include "engine/java/jni/jni_calls.h"
#include "engine/java/table/handler_table.h"

namespace engine {

namespace {

std::atomic<JavaVM*> storedVM{nullptr};

// Function-local statics are built on first use, so an observer can be set during static
// initialisation whatever the order of the source files.
std::mutex& observerMutex() {
    static std::mutex mutex;
    return mutex;
}
JavaCalls::Observer& observer() {
    static JavaCalls::Observer current;
    return current;
}

void notifyObserver(const JavaCall& call) {
    JavaCalls::Observer current;
    {
        // The observer is copied under the lock and run outside it. An observer that makes a Java
        // call or replaces itself would otherwise block on this mutex, and the copy stays valid if
        // another thread replaces the original.
        std::lock_guard<std::mutex> lock(observerMutex());
        current = observer();
    }
    if (current) current(call);
}

// Calling a JNI method with arguments it does not take is undefined, so the
// shape is checked before anything reaches Java or a handler.
bool fits(const JavaStaticMethod& method, const std::optional<std::string>& argument, bool asObject) {
    const char* problem = nullptr;
    // The argument is checked first, so only one problem is logged. "(I)V" called without an
    // argument gives "takes arguments".
    if (!method.shape.acceptsArgument(argument.has_value()))
        problem = argument ? "does not take one string argument" : "takes arguments";
    else if (asObject && !method.shape.returnsObject())
        problem = "does not return an object";
    else if (!asObject && !method.shape.returnsVoid())
        problem = "does not return void";
    if (problem)
        log("java: %s.%s %s %s", method.classPath.c_str(), method.methodName.c_str(), method.signature.c_str(),
            problem);
    return problem == nullptr;
}

void call(const JavaStaticMethod& method, const std::optional<std::string>& argument, bool asObject) {
    if (!fits(method, argument, asObject)) return;
    JavaCall call{method.classPath, method.methodName, method.signature, argument};
    // Told after the shape check and before the call, so a refused call is not reported.
    notifyObserver(call);
    // A method found while no VM was stored has a null env and keeps going to the handlers, even
    // if a VM is set later.
    if (method.env)
        callThroughJni(method, argument);
    else
        JavaHandlerTable::instance().dispatch(call);
}

}  // namespace

JavaStaticMethod::JavaStaticMethod(std::string classPath_, std::string methodName_, std::string signature_,
                                   JavaSignature shape_)
    : classPath(std::move(classPath_)),
      methodName(std::move(methodName_)),
      signature(std::move(signature_)),
      shape(std::move(shape_)) {}

JavaStaticMethod::JavaStaticMethod(JavaStaticMethod&& other) noexcept
    : classPath(std::move(other.classPath)),
      methodName(std::move(other.methodName)),
      signature(std::move(other.signature)),
      shape(std::move(other.shape)),
      env(other.env),
      javaClass(other.javaClass),
      method(other.method) {
    // The references now belong to the new object; clearing them here keeps the destructor of the
    // old one from releasing them as well. findStaticMethod depends on this when it moves its
    // local into the returned optional.
    other.env = nullptr;
    other.javaClass = nullptr;
    other.method = nullptr;
}

JavaStaticMethod::~JavaStaticMethod() { releaseJniReferences(*this); }

void JavaCalls::setJavaVM(JavaVM* vm) { storedVM.store(vm); }

JavaVM* JavaCalls::javaVM() { return storedVM.load(); }

std::optional<JavaStaticMethod> JavaCalls::findStaticMethod(const std::string& classPath,
                                                            const std::string& methodName,
                                                            const std::string& signature) {
    std::optional<JavaSignature> shape = parseJavaSignature(signature);
    if (!shape) {
        log("java: %s.%s: malformed signature %s", classPath.c_str(), methodName.c_str(), signature.c_str());
        return std::nullopt;
    }
    JavaStaticMethod method(classPath, methodName, signature, std::move(*shape));
    // Without a VM a well-formed signature is enough to count as found, and whether a handler
    // exists does not matter until the call. If the JNI lookup fails, the destructor of method
    // still runs on whatever was filled in.
    if (JavaVM* vm = javaVM(); vm && !findThroughJni(vm, method)) return std::nullopt;
    return method;
}

void JavaCalls::callStaticVoid(const JavaStaticMethod& method, const std::optional<std::string>& argument) {
    call(method, argument, false);
}

void JavaCalls::callStaticObject(const JavaStaticMethod& method, const std::optional<std::string>& argument) {
    call(method, argument, true);
}

void JavaCalls::callStatic(const std::string& classPath, const std::string& methodName, const std::string& signature,
                           const std::optional<std::string>& argument) {
    std::optional<JavaStaticMethod> method = findStaticMethod(classPath, methodName, signature);
    if (!method) return;
    // If returnsObject is false the call goes the void way, and fits refuses it unless returnsVoid
    // holds.
    call(*method, argument, method->shape.returnsObject());
}

std::optional<std::string> JavaCalls::callStaticThenText(const std::string& classPath, const std::string& methodName,
                                                         const std::string& signature, const std::string& textMethod) {
    // Handlers return nothing, so without a VM there is no object to ask for text.
    if (!javaVM()) return std::nullopt;
    std::optional<JavaStaticMethod> method = findStaticMethod(classPath, methodName, signature);
    if (!method) return std::nullopt;
    if (!method->shape.acceptsArgument(false) || !method->shape.returnsObject()) {
        log("java: %s.%s %s does not give an object without arguments", classPath.c_str(), methodName.c_str(),
            signature.c_str());
        return std::nullopt;
    }
    return textThroughJni(*method, textMethod);
}

void JavaCalls::registerHandler(const std::string& classPath, const std::string& methodName, Handler handler) {
    JavaHandlerTable::instance().add(classPath, methodName, std::move(handler));
}

void JavaCalls::clearHandlers() { JavaHandlerTable::instance().clear(); }

void JavaCalls::setCallObserver(Observer newObserver) {
    // A call that has already taken its copy still reaches the old observer. An empty function
    // turns observing off.
    std::lock_guard<std::mutex> lock(observerMutex());
    observer() = std::move(newObserver);
}

}  // namespace engine
