/*
 * Exercises both directions of the traffic between the game and its Java host. Outgoing operations
 * run one at a time, and the recorder's text of class, method, signature and argument has to match
 * exactly. Incoming advertisement reports enter through the chalk entry points, and their effect
 * is read from the message boxes and the settings store, also through a second store opened on the
 * same path. The application object and the settings store are shared by the whole process, so a
 * test first looks at what already exists there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/app/chalk_studio_application.h"
#include "game/app/game_state.h"
#include "game/app/java_class_paths.h"
#include "game/app/host_bridge.h"
#include "engine/core/application.h"
#include "engine/settings/settings_store.h"
#include "jni/entry_points.h"
#include "shell_fixture.h"

namespace {

using BridgeTest = shell_test::ShellTest;

const std::string kActivity = kMainActivityClass;
const std::string kActivityResult = kReturnsMainActivity;

// One row of the table below. `calls` is the complete list in order, so an empty one asserts that
// the operation makes no Java call at all.
struct BridgeCase {
    const char* name;
    std::function<void()> operation;
    std::vector<std::string> calls;
};

// Without a Java VM the calls go to the host's handler table; the observer
// sees each one as the host would receive it.
TEST_F(BridgeTest, EveryBridgeOperationCallsItsMethodWithItsSignature) {
    // The interstitial row makes no call without an application object, so one is made here when
    // the process has none. The optional ends it together with the test.
    std::optional<ChalkStudioApplication> application;
    if (!engine::Application::instance()) application.emplace();
    const std::string surface = kSurfaceViewClass;
    const BridgeCase cases[] = {
        {"show more", HostBridge::showPromotionMoreButton, {kActivity + ".showMore " + kActivityResult}},
        {"hide more", HostBridge::hidePromotionMoreButton, {kActivity + ".hideMore " + kActivityResult}},
        {"popup on", [] { HostBridge::showPromotionPopup(true); },
         {kActivity + ".mainScreenTrue " + kActivityResult}},
        {"popup off", [] { HostBridge::showPromotionPopup(false); },
         {kActivity + ".mainScreenFalse " + kActivityResult}},
        {"multi-touch on", [] { HostBridge::setMultiTouchOn(true); }, {surface + ".multitouchon ()V"}},
        {"multi-touch off", [] { HostBridge::setMultiTouchOn(false); }, {surface + ".multitouchoff ()V"}},
        {"interstitial", HostBridge::showFullScreenAd,
         {std::string(kInterstitialActivityClass) + ".showInterstitialAd ()V"}},
        {"language 0", [] { HostBridge::reportLanguageCode(0); },
         {kActivity + ".call_multilang (Ljava/lang/String;)V 0"}},
        {"language 10", [] { HostBridge::reportLanguageCode(10); },
         {kActivity + ".call_multilang (Ljava/lang/String;)V 10"}},
        {"language 11", [] { HostBridge::reportLanguageCode(11); },
         {kActivity + ".call_multilang (Ljava/lang/String;)V 11"}},
        {"share", HostBridge::openShareSheet, {std::string(kBridgeClass) + ".SaveImageAndroidJNI ()V"}},
        {"video ad", HostBridge::showVideoAd,
         {std::string(kVideoAdActivityClass) + ".showAdColonyVideoAd ()V"}},
        // Only the static look-up of the banner object reaches a host without a VM.
        {"banner show", HostBridge::showBanner, {kActivity + ".getAd " + kActivityResult}},
        {"banner hide", HostBridge::hideBanner, {kActivity + ".getAd " + kActivityResult}},
        {"placeholders", [] {
             // Nine operations share one empty expectation, so a call from any of them fails the
             // row. The trace then says only "placeholders", and the recorded call has to tell
             // which one it was.
             HostBridge::loadPromotion();
             HostBridge::initializeBanner();
             HostBridge::showBannerAd(true);
             HostBridge::isAdVisible();
             HostBridge::startAnimation();
             HostBridge::stopAnimation();
             HostBridge::configureVideoAds();
             HostBridge::isValidForVideoAd();
             HostBridge::checkInternetConnection();
         },
         {}},
    };
    for (const BridgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder accumulates, so without this a row would also be compared with the calls of
        // the rows before it.
        recorder.clear();
        c.operation();
        EXPECT_EQ(recorder.javaCalls(), c.calls);
    }
}

TEST_F(BridgeTest, TheInterstitialNeedsTheApplicationObject) {
    // An application object left by a launch cannot be taken away here, so the case without one
    // cannot be set up and the test is skipped.
    if (engine::Application::instance()) GTEST_SKIP() << "the game was launched in this process";
    HostBridge::showFullScreenAd();
    EXPECT_TRUE(recorder.javaCalls().empty());
}

TEST_F(BridgeTest, AdvertisementReportsShowTheMessageBoxAndKeepTheKey) {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    // "Shown" comes first on purpose: it has to leave the key false even when no "available" came
    // before it.
    chalk::onAdShown();
    EXPECT_FALSE(HostBridge::isVideoAdAvailable()) << "false even with no availability reported before";
    chalk::onAdAvailable();
    // A repeated report is not merged with the previous one. The four reports in this test
    // therefore give four message boxes, two of them equal neighbours.
    chalk::onAdAvailable();
    EXPECT_TRUE(settings.getBool(kIsAdColonyAdAvailable));
    EXPECT_TRUE(HostBridge::isVideoAdAvailable());
    chalk::onAdShown();
    EXPECT_FALSE(HostBridge::isVideoAdAvailable());
    EXPECT_EQ(recorder.messageBoxes(),
              (std::vector<std::string>{"AdColony Video Compelte: AdColony Video Compelte",
                                        "AdColony ad Available: AdColony ad Available",
                                        "AdColony ad Available: AdColony ad Available",
                                        "AdColony Video Compelte: AdColony Video Compelte"}));
    // Flushed: a fresh store on the same file reads the last report.
    EXPECT_FALSE(engine::SettingsStore(settings.path()).getBool(kIsAdColonyAdAvailable));
}

// Four threads send 50 reports each, so exactly 200 message boxes are expected and a lost one
// shows in the count. The fresh store at the end checks that the value also reached the file.
TEST_F(BridgeTest, AdvertisementReportsFromHostThreadsAreSafe) {
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([] {
            for (int i = 0; i < 50; ++i) chalk::onAdAvailable();
        });
    // Joining comes before the checks so that no thread is still adding to the recorder while it
    // is read. A std::thread destroyed while still joinable would also end the process.
    for (std::thread& host : hosts) host.join();
    EXPECT_EQ(recorder.messageBoxes().size(), 200u);
    EXPECT_TRUE(engine::SettingsStore(engine::SettingsStore::instance().path()).getBool(kIsAdColonyAdAvailable));
}

}  // namespace
