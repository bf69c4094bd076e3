/*
 * Passes the game's requests to the Java side. Most go out as a single static call that names a
 * class, a method and a JNI signature. The banner needs an object first, so callOnAdObject talks
 * to JNI directly and clears Java exceptions itself. Whether a video advertisement is available is
 * not asked of Java but read from the settings store.
 */
#include "game/app/host_bridge.h"

#include <jni.h>

#include <string>

#include "game/app/chalk_studio_application.h"
#include "game/app/game_state.h"
#include "game/app/java_class_paths.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/java/java_calls.h"
#include "engine/java/jni/thread_environment.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kNoArguments[] = "()V";

// JNI finds a method by name and signature together, so each method named here must be declared
// with the return type in kReturnsMainActivity.
void callMainActivity(const char* method) { engine::JavaCalls::callStatic(kMainActivityClass, method, kReturnsMainActivity); }

// Tells whether an exception was pending and clears it. Most JNI calls may not be made while one
// is pending.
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
        // A failed FindClass leaves an exception pending, which would otherwise surface in later
        // Java calls.
        clearException(env);
        engine::log("java: no class %s", kMainActivityClass);
        return;
    }
    jmethodID getAd = env->GetStaticMethodID(activity, "getAd", kReturnsMainActivity);
    jobject ad = nullptr;
    if (getAd) ad = env->CallStaticObjectMethod(activity, getAd);
    // Covers both a missing getAd and one that threw. It must run before GetMethodID, which may
    // not be called with an exception pending.
    if (clearException(env)) ad = nullptr;
    jmethodID show = ad ? env->GetMethodID(activity, method, kNoArguments) : nullptr;
    if (show) env->CallVoidMethod(ad, show);
    // clearException stands first so that it runs even when show is null. The other way round, a
    // failed method lookup would skip it and leave its exception pending.
    if (clearException(env) || !show) engine::log("java: %s.getAd().%s did not run", kMainActivityClass, method);
    // A native thread that does not return to Java never has its local references freed for it, so
    // they are dropped by hand.
    if (ad) env->DeleteLocalRef(ad);
    env->DeleteLocalRef(activity);
}

}  // namespace

void HostBridge::showPromotionMoreButton() { callMainActivity("showMore"); }

void HostBridge::hidePromotionMoreButton() { callMainActivity("hideMore"); }

void HostBridge::showPromotionPopup(bool on) { callMainActivity(on ? "mainScreenTrue" : "mainScreenFalse"); }

void HostBridge::setMultiTouchOn(bool on) {
    engine::JavaCalls::callStatic(kSurfaceViewClass, on ? "multitouchon" : "multitouchoff", kNoArguments);
}

void HostBridge::showFullScreenAd() {
    // The cast gives null when there is no application or it is of another type, and the request
    // is then dropped.
    if (auto* application = dynamic_cast<ChalkStudioApplication*>(engine::Application::instance()))
        application->showFullScreenAd();
}

void HostBridge::reportLanguageCode(int code) {
    // The Java method takes a String, so the code travels as decimal text: 10 becomes "10".
    engine::JavaCalls::callStatic(kMainActivityClass, "call_multilang", "(Ljava/lang/String;)V", std::to_string(code));
}

void HostBridge::openShareSheet() { engine::JavaCalls::callStatic(kBridgeClass, "SaveImageAndroidJNI", kNoArguments); }

void HostBridge::showBanner() { callOnAdObject("adshow"); }

void HostBridge::hideBanner() { callOnAdObject("adhide"); }

void HostBridge::showVideoAd() { engine::JavaCalls::callStatic(kVideoAdActivityClass, "showAdColonyVideoAd", kNoArguments); }

// A key never written reads false, so no video is reported until the flag has been stored.
bool HostBridge::isVideoAdAvailable() { return engine::SettingsStore::instance().getBool(kIsAdColonyAdAvailable); }

void HostBridge::loadPromotion() {}
void HostBridge::initializeBanner() {}
void HostBridge::showBannerAd(bool) {}
void HostBridge::isAdVisible() {}
void HostBridge::startAnimation() {}
void HostBridge::stopAnimation() {}
void HostBridge::configureVideoAds() {}
void HostBridge::isValidForVideoAd() {}
void HostBridge::checkInternetConnection() {}
