/*
 * Calls the pause, resume and renderer-start entry points inside the test process and checks the
 * shared director, audio engine and notification centre. The first test makes a pause and resume
 * round with the music switch on and then off. The second performs a real launch, which leaves an
 * application object behind, so it insists on finding none, while the first makes its own only
 * when there is none.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/app/chalk_studio_application.h"
#include "game/app/game_state.h"
#include "game/app/splash_screen.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/notify/notification_center.h"
#include "engine/scene/scene.h"
#include "jni/entry_points.h"
#include "shell_fixture.h"

namespace {

using LifecycleTest = shell_test::ShellTest;

TEST_F(LifecycleTest, GoingToTheBackgroundAndBackFollowsTheMusicSwitch) {
    // The game's own when it has been launched in this process.
    std::optional<ChalkStudioApplication> application;
    if (!engine::Application::instance()) application.emplace();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    engine::Director& director = engine::Director::instance();
    // The last two fields describe the state after resuming; the paused state is expected to be
    // the same for either switch.
    struct Case {
        int music;
        bool playingAfter;
        float volumeAfter;
    };
    for (const Case& c : {Case{1, true, 0.15f}, Case{0, false, 0.0f}}) {
        SCOPED_TRACE("music " + std::to_string(c.music));
        musicOn = c.music;
        // The music plays at 0.15 in both rounds, even with the switch off. Silence after the
        // second resume is then due to the switch and not to music that never played.
        audio.playMusic("MAIN SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
        chalk::onPause();
        EXPECT_FALSE(director.isAnimating());
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(audio.musicVolume(), 0.0f);
        chalk::onResume();
        EXPECT_TRUE(director.isAnimating());
        EXPECT_EQ(audio.isMusicPlaying(), c.playingAfter);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.volumeAfter);
    }
    // The switch is a global, so it goes back to on for the tests that follow.
    musicOn = 1;
    EXPECT_EQ(recorder.logCount("in Background"), 2u);
    EXPECT_EQ(recorder.logCount("in Foreground"), 2u);
}

// The only test that launches the game in this process: the application
// object lives as long as the process.
TEST_F(LifecycleTest, ASecondRendererStartPostsComingToTheForegroundAndKeepsEverything) {
    // With an application object already there, the first start below would act as a second one
    // and prove nothing.
    ASSERT_EQ(engine::Application::instance(), nullptr);
    // The director is shared with the fixture, so it is ended first and the launch below starts it
    // anew.
    engine::Director::instance().end();
    int posted = 0;
    engine::Scene* observer = engine::Scene::create();
    // The scene is never run and serves only as the key of the registration. The handler refers to
    // the local `posted`, so it has to be removed before the test returns.
    engine::NotificationCenter::instance().addObserver(observer, "event_come_to_foreground",
                                                       [&](engine::Ref*) { ++posted; });
    chalk::onRendererStart(1280, 720);
    engine::Application* application = engine::Application::instance();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(engine::Director::instance().frameSize(), (engine::Size{1280, 720}));
    EXPECT_EQ(engine::Director::instance().windowSize(), (engine::Size{1024, 768})) << "stretched, not letter-boxed";
    frames(1);
    engine::Scene* running = runningScene();
    ASSERT_NE(runningScreen<SplashScreen>(), nullptr);
    EXPECT_EQ(posted, 0);

    // A different size is passed on purpose: the frame size staying at 1280 by 720 shows that a
    // second start does not apply its own.
    chalk::onRendererStart(640, 480);
    frames(1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::Application::instance(), application);
    EXPECT_EQ(runningScene(), running);
    EXPECT_NE(runningScreen<SplashScreen>(), nullptr);
    EXPECT_EQ(engine::Director::instance().frameSize(), (engine::Size{1280, 720}));
    engine::NotificationCenter::instance().removeAllObservers(observer);
}

}  // namespace
