/*
 * Starts the game and carries it through pauses. Launch settles the language and the stored
 * defaults before the display is configured and the splash scene runs, so the first screen already
 * finds them in place. Going to the background stops drawing and silences the music; coming back
 * restarts both, the music only if it is switched on.
 */
#include "Classes/ChalkStudioApplication.h"

#include "Classes/DeviceLanguageMap.h"
#include "Classes/GameGlobals.h"
#include "Classes/JavaClassPaths.h"
#include "Classes/SplashScreen.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/java/java_calls.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr float kMusicVolume = 0.15f;

// The first launch after installation writes the keys the screens count on.
void writeFirstLaunchDefaults() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    if (settings.getBool(kIsGameLaunchFirstTime)) return;
    for (const SettingKey& key : kSettingKeys) {
        // Only Int keys marked with a first-launch value are written; the rest stay unset.
        if (key.hasFirstLaunchValue && key.type == SettingType::Int) settings.setInt(key.name, key.firstLaunchValue);
    }
    // Set after the values, so the single flush covers both and later launches return early.
    settings.setBool(kIsGameLaunchFirstTime, true);
    settings.flush();
}

}  // namespace

bool ChalkStudioApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // The device's language first, then the defaults, then the stored choice.
    LanguageID = DeviceLanguageMap();
    writeFirstLaunchDefaults();
    apply_stored_language_choice();
    director.setDesignResolution(1024, 768);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDepthTest(false);
    director.runWithScene(SplashScreen::scene());
    director.setProjection2D();
    return true;
}

void ChalkStudioApplication::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::log("in Background");
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.pauseMusic();
    // The volume stays at 0 until the foreground handler sets it again, which it does only when
    // music is 1.
    audio.setMusicVolume(0);
}

void ChalkStudioApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::log("in Foreground");
    if (music != 1) return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.resumeMusic();
    audio.setMusicVolume(kMusicVolume);
}

void ChalkStudioApplication::ShowFullScreenAd() {
    // "()V" is the JNI signature of a method with no arguments and no result.
    engine::JavaCalls::callStatic(kInterstitialActivityClass, "showInterstitialAd", "()V");
}
