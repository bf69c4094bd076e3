// Hits of a build configured with its own collection URL, tracking id and
// store id, as a phone build is: they go where the build says when the
// environment says nothing, and the environment wins where it speaks.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "game/app/analytics_reporter.h"
#include "engine/scene/scene.h"
#include "local_http_server.h"
#include "services/environment_override.h"
#include "shell_fixture.h"

namespace {

using chalk_test::EnvironmentOverride;
using shell_test::LocalHttpServer;
using shell_test::ShellTest;

class BuiltAnalyticsTest : public ShellTest {
protected:
    void report(const char* screenName) {
        AnalyticsReporter* node = AnalyticsReporter::create();
        scene->addChild(node, 0);
        node->reportScreen(screenName);
    }
    bool completed() const { return recorder.logCount("POST test1 completed") >= 1; }

    // As on a phone: none of the three is in the environment.
    std::optional<EnvironmentOverride> url_{std::in_place, "CHALKSTUDIO_ANALYTICS_URL", nullptr};
    std::optional<EnvironmentOverride> trackingId_{std::in_place, "CHALKSTUDIO_TRACKING_ID", nullptr};
    std::optional<EnvironmentOverride> storeId_{std::in_place, "CHALKSTUDIO_STORE_ID", nullptr};
};

TEST_F(BuiltAnalyticsTest, WithoutTheEnvironmentTheHitGoesWhereTheBuildSays) {
    LocalHttpServer built({}, CHALK_BUILT_ANALYTICS_PORT);
    report("HelloWorld");
    ASSERT_TRUE(framesUntil([&] { return completed(); }, 10));
    ASSERT_EQ(built.targets().size(), 1u);
    EXPECT_EQ(built.targets()[0],
              "/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=ChalkStudio&a=built%20%22store%22&tid=UA-BUILT-7"
              "&aid=com.tulmora.chalkstudio&cid=ChalkStudioUA-BUILT-7&_u=.sB&av=1.0.10&_v=ma1b3&cd=HelloWorld"
              "&qt=2500&z=185");
}

TEST_F(BuiltAnalyticsTest, TheEnvironmentWinsOverTheBuild) {
    LocalHttpServer built({}, CHALK_BUILT_ANALYTICS_PORT);
    LocalHttpServer desktop;
    url_.emplace("CHALKSTUDIO_ANALYTICS_URL", desktop.url("/collect").c_str());
    trackingId_.emplace("CHALKSTUDIO_TRACKING_ID", "UA-DESK-1");
    storeId_.emplace("CHALKSTUDIO_STORE_ID", "desk");
    report("TwoPlayer");
    ASSERT_TRUE(framesUntil([&] { return completed(); }, 10));
    ASSERT_EQ(desktop.targets().size(), 1u);
    EXPECT_NE(desktop.targets()[0].find("&a=desk&tid=UA-DESK-1&"), std::string::npos) << desktop.targets()[0];
    EXPECT_TRUE(built.targets().empty());
}

TEST_F(BuiltAnalyticsTest, AnEmptyTrackingIdInTheEnvironmentSendsNoHit) {
    LocalHttpServer built({}, CHALK_BUILT_ANALYTICS_PORT);
    trackingId_.emplace("CHALKSTUDIO_TRACKING_ID", "");
    report("HelloWorld");
    frames(30);
    EXPECT_FALSE(built.waitForRequests(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(recorder.logCount("no tracking id"), 1u);
}

}  // namespace
