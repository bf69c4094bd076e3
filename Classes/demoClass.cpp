/*
 * Forwards the game's requests to static Java methods, chosen by class name, method name and JNI
 * signature. Most go straight through engine::JavaCalls; the banner calls first fetch an activity
 * object over raw JNI and then call a method on it. Two members make no Java call: one asks the
 * running application object for the advertisement, the other reads a stored setting.
 */
#include "Classes/demoClass.h"

#include <jni.h>

#include <string>

#include "Classes/ChalkStudioApplication.h"
#include "Classes/GameGlobals.h"
#include "Classes/JavaClassPaths.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/java/java_calls.h"
#include "engine/java/jni/thread_environment.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kNoArguments[] = "()V";

// The signature has to match the Java declaration including its return type, so these methods are
// looked up as returning the main activity; the returned object is ignored.
void callMainActivity(const char* method) { engine::JavaCalls::callStatic(kMainActivityClass, method, kReturnsMainActivity); }

// Reports whether an exception was pending and clears it. JNI allows hardly any calls while one is
// pending, so this must run before the next lookup or call.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The banner methods are instance methods of the main activity object that
// its static "getAd" hands out. Without a Java VM the host's handlers know no
// objects, so only "getAd" reaches them.
void callOnAdObject(const char* method) {
    JavaVM* vm = engine::JavaCalls::javaVM();
    if (!vm) {
        callMainActivity("getAd");
        return;
    }
    JNIEnv* env = engine::threadEnvironment(vm);
    if (!env) return;
    jclass activity = env->FindClass(kMainActivityClass);
    if (!activity) {
        clearException(env);
        engine::log("java: no class %s", kMainActivityClass);
        return;
    }
    jmethodID getAd = env->GetStaticMethodID(activity, "getAd", kReturnsMainActivity);
    jobject ad = nullptr;
    if (getAd) ad = env->CallStaticObjectMethod(activity, getAd);
    // Covers both a failed lookup of getAd and an exception thrown inside it. In either case ad
    // becomes null and the method lookup below is skipped.
    if (clearException(env)) ad = nullptr;
    jmethodID show = ad ? env->GetMethodID(activity, method, kNoArguments) : nullptr;
    if (show) env->CallVoidMethod(ad, show);
    // clearException stands first on purpose: with !show in front, short-circuiting would skip it
    // after a failed lookup and leave that exception pending.
    if (clearException(env) || !show) engine::log("java: %s.getAd().%s did not run", kMainActivityClass, method);
    // Local references are dropped by hand, since on a native thread that stays attached they
    // would otherwise pile up until it detaches.
    if (ad) env->DeleteLocalRef(ad);
    env->DeleteLocalRef(activity);
}

}  // namespace

void demoClass::KIVPromotion_ShowMoreButton() { callMainActivity("showMore"); }

void demoClass::KIVPromotion_HideMoreButton() { callMainActivity("hideMore"); }

void demoClass::KIVPromotion_ShowHomeScreenPopup(bool on) { callMainActivity(on ? "mainScreenTrue" : "mainScreenFalse"); }

void demoClass::setMultiTouchOn(bool on) {
    engine::JavaCalls::callStatic(kSurfaceViewClass, on ? "multitouchon" : "multitouchoff", kNoArguments);
}

// The cast gives null when no application is running or it is of another type, and the request is
// then dropped.
void demoClass::ShowFullScreenAd() {
    if (auto* application = dynamic_cast<ChalkStudioApplication*>(engine::Application::instance()))
        application->ShowFullScreenAd();
}

// The Java method takes one String, so the number is sent as text: code 3 becomes "3".
void demoClass::My_LanguageCodeIs(int code) {
    engine::JavaCalls::callStatic(kMainActivityClass, "call_multilang", "(Ljava/lang/String;)V", std::to_string(code));
}

void demoClass::Open_Share_Sheet() { engine::JavaCalls::callStatic(kBridgeClass, "SaveImageAndroidJNI", kNoArguments); }

void demoClass::Show_Banner() { callOnAdObject("adshow"); }

void demoClass::Hide_Banner() { callOnAdObject("adhide"); }

void demoClass::ShowAdColonyAd() { engine::JavaCalls::callStatic(kVideoAdActivityClass, "showAdColonyVideoAd", kNoArguments); }

bool demoClass::isAdcolonyAdAvailable() { return engine::SettingsStore::instance().getBool(kIsAdColonyAdAvailable); }

void demoClass::LoadKIVPromotion() {}
void demoClass::Initialize_AdmobBanner() {}
void demoClass::ShowAdmobBanner(bool) {}
void demoClass::isAdVisible() {}
void demoClass::StartAnimation() {}
void demoClass::StopAnimation() {}
void demoClass::ConfigureAdColony() {}
void demoClass::isValidForAdColonyAd() {}
void demoClass::CheckInternetConnection() {}
