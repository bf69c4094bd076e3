/*
 * Passes host events on to the engine: the first surface creates and runs the application, later
 * ones rebuild graphics around the running scene, and pause and resume do nothing until that
 * application exists. The advertisement reports show a message and leave a flag in the settings
 * store.
 */
#include "jni/entry_points.h"

#include "game/app/banner_space.h"
#include "game/app/chalk_studio_application.h"
#include "game/app/game_state.h"
#include "engine/core/director.h"
#include "engine/java/java_calls.h"
#include "engine/notify/notification_center.h"
#include "engine/settings/settings_store.h"
#include "engine/system/message_box.h"

namespace chalk {

namespace {

// The one text fills both arguments of the message box. The flag is flushed right away, so it does
// not wait for some later flush.
void reportAdvertisement(const char* message, bool available) {
    engine::showMessageBox(message, message);
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setBool(kIsAdColonyAdAvailable, available);
    settings.flush();
}

}  // namespace

int onLibraryLoad(JavaVM* vm) {
    engine::JavaCalls::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

void onRendererStart(int width, int height) {
    engine::Director& director = engine::Director::instance();
    if (!engine::Application::instance()) {
        // Set before run(), so start-up code already finds the surface's size.
        director.setFrameSize(width, height);
        // Lives as long as the process; the engine keeps it as the running application.
        auto* application = new ChalkStudioApplication();
        application->run();
        return;
    }
    // The host re-created its graphics context: the running scene stays.
    director.reinitGraphics();
    engine::NotificationCenter::instance().post("event_come_to_foreground");
}

void onBannerSpaceRequest(const char* text) { requestBannerSpace(text); }

void onAdAvailable() { reportAdvertisement("AdColony ad Available", true); }

void onAdShown() { reportAdvertisement("AdColony Video Compelte", false); }

void onPause() {
    // A pause can come before the first surface, when there is no application to tell.
    if (engine::Application* application = engine::Application::instance())
        application->applicationDidEnterBackground();
}

void onResume() {
    if (engine::Application* application = engine::Application::instance())
        application->applicationWillEnterForeground();
}

}  // namespace chalk
