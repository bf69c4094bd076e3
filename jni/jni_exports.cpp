// The Java native interface's names for the entry points, as a Java host
// reaches them. The class paths stand in game/app/java_class_paths.h.
#include <jni.h>

#include <vector>

#include "game/app/java_class_paths.h"
#include "engine/core/director.h"
#include "jni/engine_thread.h"
#include "jni/entry_points.h"

namespace {

void queueTouch(const char* entry,
                void (engine::Director::*queue)(const std::vector<int>&, const std::vector<engine::Vec2>&), jint id,
                jfloat x, jfloat y) {
    if (!chalk::onEngineThread(entry)) return;
    (engine::Director::instance().*queue)({static_cast<int>(id)}, {engine::Vec2{x, y}});
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return chalk::onLibraryLoad(vm); }

// The renderer, on the engine's thread only: its first start decides which
// thread that is (jni/engine_thread.h).
JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeInit)(JNIEnv*, jobject, jint width, jint height) {
    if (chalk::claimEngineThread("nativeInit")) chalk::onRendererStart(width, height);
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeRender)(JNIEnv*, jobject) {
    if (!chalk::onEngineThread("nativeRender")) return;
    engine::Director& director = engine::Director::instance();
    director.step(static_cast<float>(director.animationInterval()));
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeOnPause)(JNIEnv*, jobject) {
    if (chalk::onEngineThread("nativeOnPause")) chalk::onPause();
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeOnResume)(JNIEnv*, jobject) {
    if (chalk::onEngineThread("nativeOnResume")) chalk::onResume();
}

// Touches in surface pixels, origin top left.
JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeTouchesBegin)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchesBegin", &engine::Director::queueTouchesBegan, id, x, y);
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeTouchesMove)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchesMove", &engine::Director::queueTouchesMoved, id, x, y);
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeTouchesEnd)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchesEnd", &engine::Director::queueTouchesEnded, id, x, y);
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeTouchesCancel)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchesCancel", &engine::Director::queueTouchesCancelled, id, x, y);
}

JNIEXPORT void JNICALL CHALK_JNI_RENDERER(nativeKeyBack)(JNIEnv*, jobject) {
    if (chalk::onEngineThread("nativeKeyBack")) engine::Director::instance().queueBackKey();
}

// The bridge's natives; the host may call them on any of its threads.
JNIEXPORT void JNICALL CHALK_JNI_BRIDGE(ScaleMyView)(JNIEnv* env, jclass, jstring percent) {
    if (!percent) {
        chalk::onBannerSpaceRequest(nullptr);
        return;
    }
    const char* text = env->GetStringUTFChars(percent, nullptr);
    if (!text) return;
    chalk::onBannerSpaceRequest(text);
    env->ReleaseStringUTFChars(percent, text);
}

JNIEXPORT void JNICALL CHALK_JNI_BRIDGE(isAdColonyAdAvailable)(JNIEnv*, jclass) { chalk::onAdAvailable(); }

JNIEXPORT void JNICALL CHALK_JNI_BRIDGE(AdColonyVideoShown)(JNIEnv*, jclass) { chalk::onAdShown(); }

}  // extern "C"
