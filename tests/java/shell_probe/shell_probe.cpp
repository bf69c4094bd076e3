// Natives of com.chalkstudio.harness.ShellProbe. Linked against the game's
// own library, so they reach the very bridge, globals and running scene the
// JVM's ChalkRenderer and ChalkBridge drive.
#include <jni.h>

#include <cstdio>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/app/game_state.h"
#include "game/app/host_bridge.h"
#include "engine/base/log.h"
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

std::mutex logMutex;
std::vector<std::string> loggedLines;

// Runs `runnable` on the calling thread; true when it left an exception.
bool runAndClear(JNIEnv* env, jobject runnable) {
    jclass type = env->GetObjectClass(runnable);
    jmethodID run = env->GetMethodID(type, "run", "()V");
    env->DeleteLocalRef(type);
    if (run) env->CallVoidMethod(runnable, run);
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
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

// From now on every log line of the game is kept (and still printed).
JNIEXPORT void JNICALL Java_com_chalkstudio_harness_ShellProbe_keepLog(JNIEnv*, jclass) {
    engine::setLogSink([](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        const std::lock_guard<std::mutex> lock(logMutex);
        loggedLines.push_back(line);
    });
}

// The lines kept since the last call, in the order they were logged.
JNIEXPORT jobjectArray JNICALL Java_com_chalkstudio_harness_ShellProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        const std::lock_guard<std::mutex> lock(logMutex);
        lines.swap(loggedLines);
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring text = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(result, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(stringClass);
    return result;
}

JNIEXPORT jlong JNICALL Java_com_chalkstudio_harness_ShellProbe_frameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::instance().frameCount());
}

// Runs `there` on a native thread of its own, attached to the VM for the run,
// while `here` (when not null) runs on the calling thread; returns once both
// are done. 0: neither left an exception; 1: one did; 2: no thread could attach.
JNIEXPORT jint JNICALL Java_com_chalkstudio_harness_ShellProbe_runAlongside(JNIEnv* env, jclass, jobject there,
                                                                           jobject here) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return 2;
    jobject shared = env->NewGlobalRef(there);
    jint outcome = 0;
    std::thread other([&] {
        JNIEnv* own = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr) != JNI_OK) {
            outcome = 2;
            return;
        }
        if (runAndClear(own, shared)) outcome = 1;
        vm->DetachCurrentThread();
    });
    const bool hereFailed = here && runAndClear(env, here);
    other.join();
    env->DeleteGlobalRef(shared);
    if (outcome == 0 && hereFailed) outcome = 1;
    return outcome;
}

}  // extern "C"
