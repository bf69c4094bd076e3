// Natives of com.chalkstudio.harness.ShellProbe. Linked against the game's
// own library, so they reach the very bridge, globals and running scene the
// JVM's ChalkRenderer and ChalkBridge drive.
#include <jni.h>

#include <functional>
#include <map>
#include <string>

#include "Classes/GameGlobals.h"
#include "Classes/demoClass.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"

namespace {

const std::map<std::string, std::function<void()>>& bridgeOperations() {
    static const std::map<std::string, std::function<void()>> operations{
        {"KIVPromotion_ShowMoreButton", demoClass::KIVPromotion_ShowMoreButton},
        {"KIVPromotion_HideMoreButton", demoClass::KIVPromotion_HideMoreButton},
        {"KIVPromotion_ShowHomeScreenPopup(true)", [] { demoClass::KIVPromotion_ShowHomeScreenPopup(true); }},
        {"KIVPromotion_ShowHomeScreenPopup(false)", [] { demoClass::KIVPromotion_ShowHomeScreenPopup(false); }},
        {"setMultiTouchOn(true)", [] { demoClass::setMultiTouchOn(true); }},
        {"setMultiTouchOn(false)", [] { demoClass::setMultiTouchOn(false); }},
        {"ShowFullScreenAd", demoClass::ShowFullScreenAd},
        {"My_LanguageCodeIs(0)", [] { demoClass::My_LanguageCodeIs(0); }},
        {"My_LanguageCodeIs(10)", [] { demoClass::My_LanguageCodeIs(10); }},
        {"My_LanguageCodeIs(11)", [] { demoClass::My_LanguageCodeIs(11); }},
        {"Open_Share_Sheet", demoClass::Open_Share_Sheet},
        {"Show_Banner", demoClass::Show_Banner},
        {"Hide_Banner", demoClass::Hide_Banner},
        {"ShowAdColonyAd", demoClass::ShowAdColonyAd},
        {"placeholders", [] {
             demoClass::LoadKIVPromotion();
             demoClass::Initialize_AdmobBanner();
             demoClass::ShowAdmobBanner(true);
             demoClass::isAdVisible();
             demoClass::StartAnimation();
             demoClass::StopAnimation();
             demoClass::ConfigureAdColony();
             demoClass::isValidForAdColonyAd();
             demoClass::CheckInternetConnection();
         }},
    };
    return operations;
}

}  // namespace

extern "C" {

// 0: called and nothing pending; 1: an exception was left pending; 2: no such operation.
JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_ShellProbe_callBridge(JNIEnv* env, jclass, jstring name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    const std::string operation(chars);
    env->ReleaseStringUTFChars(name, chars);
    auto found = bridgeOperations().find(operation);
    if (found == bridgeOperations().end()) return 2;
    found->second();
    if (!env->ExceptionCheck()) return 0;
    env->ExceptionClear();
    return 1;
}

JNIEXPORT jfloat JNICALL Java_com_chalkstudio_harness_ShellProbe_scalePixels(JNIEnv*, jclass) {
    return ScalePixels.load();
}

JNIEXPORT jboolean JNICALL Java_com_chalkstudio_harness_ShellProbe_squeezePending(JNIEnv*, jclass) {
    return IsScaleWithAnimation.load();
}

JNIEXPORT jboolean JNICALL Java_com_chalkstudio_harness_ShellProbe_adAvailable(JNIEnv*, jclass) {
    return demoClass::isAdcolonyAdAvailable();
}

JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_ShellProbe_languageId(JNIEnv*, jclass) { return LanguageID; }

// The class name of the running screen, or "none".
JNIEXPORT jstring JNICALL Java_com_chalkstudio_harness_ShellProbe_runningScreen(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    std::string name = "none";
    if (scene && !scene->children().empty()) name = scene->children().front()->className();
    return env->NewStringUTF(name.c_str());
}

}  // extern "C"
