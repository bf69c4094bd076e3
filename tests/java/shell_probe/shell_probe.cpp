// Natives of com.chalkstudio.harness.ShellProbe. Linked against the game's
// own library, so they reach the very bridge, globals and running scene the
// JVM's ChalkRenderer and ChalkBridge drive.
#include <jni.h>

#include <functional>
#include <map>
#include <string>

#include "game/app/game_state.h"
#include "game/app/host_bridge.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"

namespace {

// Maps an operation's name to the bridge call it stands for. The argument is part of the key and
// nothing is parsed, so "My_LanguageCodeIs(10)" is found but "My_LanguageCodeIs(5)" is not; a new
// argument value needs its own entry. The map is built on first use and the same one is returned
// each time, which lets callBridge compare an iterator from one call with end() from another.
const std::map<std::string, std::function<void()>>& bridgeOperations() {
    static const std::map<std::string, std::function<void()>> operations{
        {"KIVPromotion_ShowMoreButton", HostBridge::showPromotionMoreButton},
        {"KIVPromotion_HideMoreButton", HostBridge::hidePromotionMoreButton},
        {"KIVPromotion_ShowHomeScreenPopup(true)", [] { HostBridge::showPromotionPopup(true); }},
        {"KIVPromotion_ShowHomeScreenPopup(false)", [] { HostBridge::showPromotionPopup(false); }},
        {"setMultiTouchOn(true)", [] { HostBridge::setMultiTouchOn(true); }},
        {"setMultiTouchOn(false)", [] { HostBridge::setMultiTouchOn(false); }},
        {"ShowFullScreenAd", HostBridge::showFullScreenAd},
        {"My_LanguageCodeIs(0)", [] { HostBridge::reportLanguageCode(0); }},
        {"My_LanguageCodeIs(10)", [] { HostBridge::reportLanguageCode(10); }},
        {"My_LanguageCodeIs(11)", [] { HostBridge::reportLanguageCode(11); }},
        {"Open_Share_Sheet", HostBridge::openShareSheet},
        {"Show_Banner", HostBridge::showBanner},
        {"Hide_Banner", HostBridge::hideBanner},
        {"ShowAdColonyAd", HostBridge::showVideoAd},
        {"placeholders", [] {
             // Nine bridge calls under one name, with their results dropped. The check for a
             // pending exception comes after the last of them, so a result of 1 does not tell
             // which call caused it.
             HostBridge::loadPromotion();
             HostBridge::initializeBanner();
             HostBridge::showBannerAd(true);
             HostBridge::isAdVisible();
             HostBridge::startAnimation();
             HostBridge::stopAnimation();
             HostBridge::configureVideoAds();
             HostBridge::isValidForVideoAd();
             HostBridge::checkInternetConnection();
         }},
    };
    return operations;
}

}  // namespace

extern "C" {

// 0: called and nothing pending; 1: an exception was left pending; 2: no such operation.
JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_ShellProbe_callBridge(JNIEnv* env, jclass, jstring name) {
    // name must not be null. The characters are copied into operation and given back at once, so
    // no later return has to release them.
    const char* chars = env->GetStringUTFChars(name, nullptr);
    const std::string operation(chars);
    env->ReleaseStringUTFChars(name, chars);
    auto found = bridgeOperations().find(operation);
    // Nothing has been called at this point, so 2 tells a misspelt name apart from an operation
    // that ran.
    if (found == bridgeOperations().end()) return 2;
    found->second();
    if (!env->ExceptionCheck()) return 0;
    // Left pending, the exception would be thrown in the Java caller as soon as this native
    // returned, and the result 1 would never arrive.
    env->ExceptionClear();
    return 1;
}

// Returns bannerSpacePercent as it stands, with no conversion to pixels despite the name. The
// value is read atomically.
JNIEXPORT jfloat JNICALL Java_com_chalkstudio_harness_ShellProbe_scalePixels(JNIEnv*, jclass) {
    return bannerSpacePercent.load();
}

// Only reads the flag and does not clear it, so asking does not change what the game does next.
JNIEXPORT jboolean JNICALL Java_com_chalkstudio_harness_ShellProbe_squeezePending(JNIEnv*, jclass) {
    return bannerSpacePending.load();
}

// Asks the bridge instead of reading a global, so the answer is the one the game itself gets from
// that call.
JNIEXPORT jboolean JNICALL Java_com_chalkstudio_harness_ShellProbe_adAvailable(JNIEnv*, jclass) {
    return HostBridge::isVideoAdAvailable();
}

// Reads the game's global directly, so a change made through either the game or the bridge is seen
// on the next call.
JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_ShellProbe_languageId(JNIEnv*, jclass) { return languageId; }

// The class name of the running screen, or "none".
JNIEXPORT jstring JNICALL Java_com_chalkstudio_harness_ShellProbe_runningScreen(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    std::string name = "none";
    // The name is that of the scene's first child, not of the scene, which is only the container.
    // A scene without children gives "none", just as no running scene does; the emptiness check
    // also keeps front() off an empty list.
    if (scene && !scene->children().empty()) name = scene->children().front()->className();
    return env->NewStringUTF(name.c_str());
}

}  // extern "C"
