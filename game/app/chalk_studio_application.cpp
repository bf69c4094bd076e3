/*
 * Starts the game when the host launches it, then halts and restarts it as the app leaves and
 * regains the foreground. Launch settles the stored settings and the language before it builds the
 * first scene. The background and foreground handlers are a pair: one stops the frame loop, pauses
 * the music and mutes it, the other undoes this.
 */
#include "game/app/chalk_studio_application.h"

#include "game/app/device_language.h"
#include "game/app/game_state.h"
#include "game/app/java_class_paths.h"
#include "game/app/splash_screen.h"
#include "game/studio/ring_counters.h"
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
        if (key.hasFirstLaunchValue && key.type == SettingType::Int) settings.setInt(key.name, key.firstLaunchValue);
    }
    // Set after the defaults, so a launch cut short before this point writes them again; with the
    // flag set first, later launches would skip them.
    settings.setBool(kIsGameLaunchFirstTime, true);
    settings.flush();
}

}  // namespace

bool ChalkStudioApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // The device's language first, then the defaults, then the stored choice.
    languageId = languageIdForDevice();
    writeFirstLaunchDefaults();
    // A kill or a damaged settings file may have left the gallery's counters
    // behind the drawings on disk.
    gallery_ring::repairCounters(engine::SettingsStore::instance());
    applyStoredLanguageChoice();
    director.setDesignResolution(1024, 768);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDepthTest(false);
    // Building the splash scene already reads the window size to place and scale its picture, so
    // the resolution is set before this.
    director.runWithScene(SplashScreen::scene());
    director.setProjection2D();
    return true;
}

void ChalkStudioApplication::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::log("in Background");
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.pauseMusic();
    audio.setMusicVolume(0);
}

void ChalkStudioApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::log("in Foreground");
    // With music off the volume stays at the 0 set in the background, so whatever starts music
    // later has to set the volume as well.
    if (musicOn != 1) return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.resumeMusic();
    audio.setMusicVolume(kMusicVolume);
}

void ChalkStudioApplication::showFullScreenAd() {
    engine::JavaCalls::callStatic(kInterstitialActivityClass, "showInterstitialAd", "()V");
}
