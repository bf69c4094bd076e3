/*
 * Checks the parser for Java method descriptors and the static call layer when no Java VM is
 * present. Calls then pass a signature check, are shown to an observer and go to a handler
 * registered by class and method name. Observer and handlers are shared by the whole process, so
 * the fixture sets and clears them around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/java/java_calls.h"
#include "engine/java/java_signature.h"
#include "log_capture.h"

namespace {

using engine::JavaCall;
using engine::JavaCalls;

constexpr const char* kActivity = "com/chalkstudio/game/ChalkStudioActivity";
constexpr const char* kActivityResult = "()Lcom/chalkstudio/game/ChalkStudioActivity;";

TEST(JavaSignature, TakesDescriptorsApart) {
    // In the longest valid row the four parameters are I, [J, Ljava/lang/Object; and [[Z, since
    // array brackets belong to the type after them. The bad rows include a missing result, a class
    // name without its semicolon or without any name, an unknown letter, text after the result and
    // an array of void.
    struct Case {
        const char* descriptor;
        bool valid;
        size_t parameters;
        const char* result;
    } cases[] = {
        {"()V", true, 0, "V"},
        {"(Ljava/lang/String;)V", true, 1, "V"},
        {kActivityResult, true, 0, "Lcom/chalkstudio/game/ChalkStudioActivity;"},
        {"(I[JLjava/lang/Object;[[Z)[I", true, 4, "[I"},
        {"", false, 0, ""},
        {"V", false, 0, ""},
        {"()", false, 0, ""},
        {"(Ljava/lang/String)V", false, 0, ""},
        {"(L;)V", false, 0, ""},
        {"(X)V", false, 0, ""},
        {"()VV", false, 0, ""},
        {"()[V", false, 0, ""},
    };
    for (const Case& c : cases) {
        std::optional<engine::JavaSignature> signature = engine::parseJavaSignature(c.descriptor);
        ASSERT_EQ(signature.has_value(), c.valid) << c.descriptor;
        // A rejected descriptor has nothing further to compare, and reading the empty optional
        // would be undefined.
        if (!signature) continue;
        EXPECT_EQ(signature->parameters.size(), c.parameters) << c.descriptor;
        EXPECT_EQ(signature->result, c.result) << c.descriptor;
    }
}

// Without a Java VM every call goes to the host's table.
class JavaCallsWithoutVM : public testing::Test {
protected:
    void SetUp() override {
        // With a VM present, calls would not end up in the handler table these tests look at.
        ASSERT_EQ(JavaCalls::javaVM(), nullptr);
        // The observer holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        JavaCalls::setCallObserver([this](const JavaCall& call) { observed.push_back(call); });
    }
    void TearDown() override {
        JavaCalls::setCallObserver(nullptr);
        // Handlers capture locals of a test body and would otherwise stay registered for the next
        // test.
        JavaCalls::clearHandlers();
    }
    std::vector<JavaCall> observed;
};

TEST_F(JavaCallsWithoutVM, RegisteredHandlersGetTheSignatureAndTheArgument) {
    // The optional keeps a call without an argument apart from one with an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> received;
    JavaCalls::registerHandler(kActivity, "call_multilang",
                               [&](const std::string& signature, const std::optional<std::string>& argument) {
                                   received.emplace_back(signature, argument);
                               });
    JavaCalls::registerHandler(kActivity, "showMore",
                               [&](const std::string& signature, const std::optional<std::string>& argument) {
                                   received.emplace_back(signature, argument);
                               });

    JavaCalls::callStatic(kActivity, "call_multilang", "(Ljava/lang/String;)V", std::string("10"));
    JavaCalls::callStatic(kActivity, "showMore", kActivityResult);
    // A method looked up first and called later must reach the same handler as a direct
    // callStatic.
    std::optional<engine::JavaStaticMethod> method = JavaCalls::findStaticMethod(kActivity, "showMore", kActivityResult);
    ASSERT_TRUE(method);
    JavaCalls::callStaticObject(*method);

    using Received = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // The direct call and the looked-up call to showMore give equal entries, both without an
    // argument.
    EXPECT_EQ(received, (Received{{"(Ljava/lang/String;)V", "10"}, {kActivityResult, {}}, {kActivityResult, {}}}));
}

TEST_F(JavaCallsWithoutVM, AnUnregisteredCallDoesNothingButIsObserved) {
    JavaCalls::callStatic("com/chalkstudio/game/ChalkSurfaceView", "multitouchon", "()V");
    // Having no handler is no error, and the observer still gets the call.
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].classPath, "com/chalkstudio/game/ChalkSurfaceView");
    EXPECT_EQ(observed[0].methodName, "multitouchon");
    EXPECT_EQ(observed[0].signature, "()V");
    EXPECT_EQ(observed[0].argument, std::nullopt);
}

TEST_F(JavaCallsWithoutVM, CallsThatDoNotFitTheSignatureAreRefusedBeforeTheHost) {
    int handled = 0;
    JavaCalls::registerHandler(kActivity, "m", [&](const std::string&, const std::optional<std::string>&) { ++handled; });
    chalk_test::LogCapture log;

    // Each of these five calls fails for its own reason: an argument too many, one missing, a
    // parameter that is not a string, an int result, and a missing semicolon.
    JavaCalls::callStatic(kActivity, "m", "()V", std::string("extra"));
    JavaCalls::callStatic(kActivity, "m", "(Ljava/lang/String;)V");
    JavaCalls::callStatic(kActivity, "m", "(I)V");
    JavaCalls::callStatic(kActivity, "m", "()I");
    JavaCalls::callStatic(kActivity, "m", "(Ljava/lang/String)V");
    std::optional<engine::JavaStaticMethod> objectMethod = JavaCalls::findStaticMethod(kActivity, "m", kActivityResult);
    // The lookup accepts either return type; the mismatch is found only when the method is called
    // through the wrong function.
    ASSERT_TRUE(objectMethod);
    JavaCalls::callStaticVoid(*objectMethod);
    std::optional<engine::JavaStaticMethod> voidMethod = JavaCalls::findStaticMethod(kActivity, "m", "()V");
    ASSERT_TRUE(voidMethod);
    JavaCalls::callStaticObject(*voidMethod);

    EXPECT_EQ(handled, 0);
    // Refused calls do not reach the observer either.
    EXPECT_TRUE(observed.empty());
    EXPECT_EQ(log.count("does not take one string argument"), 1u);
    EXPECT_EQ(log.count("takes arguments"), 2u);
    // One comes from the int result passed to callStatic, the other from callStaticVoid on the
    // method that returns an object. Together the counts make seven, one line for each refused
    // call.
    EXPECT_EQ(log.count("does not return void"), 2u);
    EXPECT_EQ(log.count("does not return an object"), 1u);
    EXPECT_EQ(log.count("malformed signature"), 1u);
}

}  // namespace
