/*
 * Runs the analytics reporter against an HTTP server on this machine and checks the request sent
 * and what is logged and printed on completion. The reporter's configuration comes from
 * environment variables, which the fixture sets for a test and puts back afterwards. A typical
 * test points the collection URL at its server, reports a screen through a new node and steps
 * frames until the completion appears in the log. Others use a closed port, a missing tracking id
 * or a refused URL, and the last one runs the whole game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/app/analytics_reporter.h"
#include "engine/core/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "headless_run.h"
#include "local_http_server.h"
#include "shell_fixture.h"

namespace {

using shell_test::LocalHttpServer;
using shell_test::ShellTest;

// Sets (or with nullptr unsets) an environment variable until scope end.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // Copied into a string, because a later setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentValue() {
        // A variable that did not exist before is removed again, not left behind empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

constexpr char kTrackingId[] = "UA-123-4";

class AnalyticsTest : public ShellTest {
protected:
    // emplace destroys the previous override first, which restores the earlier value, and then
    // sets the new one. Repeated calls in one test therefore do not stack up.
    void useCollectionUrl(const std::string& url) { url_.emplace("CHALKSTUDIO_ANALYTICS_URL", url.c_str()); }

    // As a screen reports: one node, its child, one call.
    AnalyticsReporter* report(const char* screenName, engine::Node* screen = nullptr) {
        AnalyticsReporter* node = AnalyticsReporter::create();
        (screen ? screen : scene)->addChild(node, 0);
        node->reportScreen(screenName);
        return node;
    }

    // Passes on more than `count` completions too; tests that need an exact number compare the
    // server's targets.
    bool completed(size_t count = 1) const { return recorder.logCount("POST test1 completed") >= count; }

    EnvironmentValue trackingId_{"CHALKSTUDIO_TRACKING_ID", kTrackingId};
    EnvironmentValue storeId_{"CHALKSTUDIO_STORE_ID", "store 9"};
    std::optional<EnvironmentValue> url_;
};

// Takes the name already percent-encoded. The fixture's store id appears as `store%209`, and its
// tracking id appears twice, as tid and inside cid, so a change of either value there must be
// repeated here.
std::string expectedTarget(const std::string& encodedName) {
    return "/collect?v=1&ul=en-us&t=appview&sr=1024x768&an=ChalkStudio&a=store%209&tid=UA-123-4"
           "&aid=com.tulmora.chalkstudio&cid=ChalkStudioUA-123-4&_u=.sB&av=1.0.10&_v=ma1b3&cd=" +
           encodedName + "&qt=2500&z=185";
}

TEST_F(AnalyticsTest, EachReportingScreenSendsItsHitWithTheFifteenParametersInOrder) {
    LocalHttpServer server;
    useCollectionUrl(server.url("/collect"));
    const std::pair<const char*, const char*> screens[] = {
        {"HelloWorld", "HelloWorld"},
        {"colorviewlevel", "colorviewlevel"},
        {"Design Lanscape", "Design%20Lanscape"},
        {"drawing main", "drawing%20main"},
        {"TwoPlayer", "TwoPlayer"},
    };
    // The log is not cleared between screens, so the wait is for the running total: the third
    // screen needs three completions.
    size_t sent = 0;
    for (const auto& [name, encoded] : screens) {
        SCOPED_TRACE(name);
        report(name);
        ++sent;
        // An ASSERT, because back() on an empty list of targets is undefined.
        ASSERT_TRUE(framesUntil([&] { return completed(sent); }, 10));
        EXPECT_EQ(server.targets().back(), expectedTarget(encoded));
    }
}

TEST_F(AnalyticsTest, TheMainMenuOpenedThreeTimesSendsThreeHits) {
    LocalHttpServer server;
    useCollectionUrl(server.url("/collect"));
    // No frame runs between the three reports, so they are under way together and must not be
    // merged into one hit.
    for (int i = 0; i < 3; ++i) report("HelloWorld");
    ASSERT_TRUE(framesUntil([&] { return completed(3); }, 10));
    EXPECT_EQ(server.targets(), std::vector<std::string>(3, expectedTarget("HelloWorld")));
}

TEST_F(AnalyticsTest, TheCompletionLogsInOrderAndPrintsTheBodyWithoutControlCharacters) {
    // The body holds an escape, a return, a line feed and a bell. Those four bytes are dropped,
    // while `[31m` is ordinary text and stays, giving `thanks[31mred!`.
    LocalHttpServer server({200, "thanks\x1b[31m\r\nred\x07!", {}});
    useCollectionUrl(server.url("/collect"));
    testing::internal::CaptureStdout();
    report("TwoPlayer");
    const bool done = framesUntil([&] { return completed(); }, 10);
    // The capture ends before the first ASSERT, which would otherwise leave the test with stdout
    // still captured.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    EXPECT_EQ(printed, "Http Test, dump data: thanks[31mred!\n");
    std::vector<std::string> lines = recorder.logLines();
    auto at = std::find(lines.begin(), lines.end(), "POST test1 completed");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> tail(at, std::min(lines.end(), at + 4));
    EXPECT_EQ(tail, (std::vector<std::string>{"POST test1 completed", "response code: 200",
                                              "response code: HTTP Status Code: 200, tag = POST test1",
                                              "Success. Thank You"}));
}

TEST_F(AnalyticsTest, ALongAnswerIsPrintedNoFurtherThanTheClientKeepsIt) {
    LocalHttpServer server({200, std::string(100000, 'x'), {}});
    useCollectionUrl(server.url("/collect"));
    testing::internal::CaptureStdout();
    report("TwoPlayer");
    const bool done = framesUntil([&] { return completed(); }, 10);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    // Of the 100000 bytes sent, the first 64 * 1024 = 65536 are printed and the other 34464 are
    // dropped.
    EXPECT_EQ(printed, "Http Test, dump data: " + std::string(64 * 1024, 'x') + "\n");
}

TEST_F(AnalyticsTest, ARefusedHitIsOnlyLogged) {
    LocalHttpServer server({404, "no", {}});
    useCollectionUrl(server.url("/collect"));
    testing::internal::CaptureStdout();
    report("HelloWorld");
    const bool done = framesUntil([&] { return completed(); }, 10);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    // A 404 still counts as a completed request and its body is printed; what is missing is the
    // success line.
    EXPECT_EQ(recorder.logCount("response code: 404"), 1u);
    EXPECT_EQ(recorder.logCount("Success. Thank You"), 0u);
    EXPECT_EQ(printed, "Http Test, dump data: no\n");
}

TEST_F(AnalyticsTest, WithoutNetworkTheScreenGoesOnAtOnceAndTheFailureIsLogged) {
    useCollectionUrl("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/collect");
    const auto start = std::chrono::steady_clock::now();
    report("Design Lanscape");
    frames(1);
    // Covers the report and one frame together, so reporting may not hold up the engine's thread
    // while the connection is tried.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    ASSERT_TRUE(framesUntil([&] { return recorder.logCount("response failed") == 1; }, 20));
    EXPECT_EQ(recorder.logCount("error buffer: "), 1u);
}

// A screen that says when it is gone.
class Screen : public engine::Layer {
public:
    // The flag is written from the destructor, so it must outlive the screen.
    explicit Screen(bool* gone) : gone_(gone) {}
    ~Screen() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST_F(AnalyticsTest, AScreenLeftBeforeTheAnswerStillGetsItsCompletion) {
    // The 800 ms delay holds the answer back until the scene has been replaced and the screen
    // deleted.
    LocalHttpServer server({200, "late", std::chrono::milliseconds(800)});
    useCollectionUrl(server.url("/collect"));
    bool gone = false;
    auto* screen = new Screen(&gone);
    screen->init();
    scene->addChild(screen);
    // Gives up the reference from new, leaving the scene as owner; otherwise the screen would
    // survive its scene and `gone` would stay false.
    screen->release();
    // The reporter is the screen's child and loses its parent with it, yet the completion must
    // still arrive without keeping the screen alive.
    report("drawing main", screen);

    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_TRUE(gone) << "the screen went with its scene";
    EXPECT_FALSE(completed());
    testing::internal::CaptureStdout();
    const bool done = framesUntil([&] { return completed(); }, 10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Http Test, dump data: late\n");
    EXPECT_TRUE(done);
}

TEST_F(AnalyticsTest, WithoutATrackingIdNoHitIsSent) {
    LocalHttpServer server;
    useCollectionUrl(server.url("/collect"));
    // Overrides the fixture's id. As a local it is destroyed first, so the two restores run in the
    // right order.
    EnvironmentValue noTrackingId("CHALKSTUDIO_TRACKING_ID", nullptr);
    report("HelloWorld");
    // There is no event to wait for when nothing is sent, so 30 frames and then 200 ms give a
    // stray hit time to show up.
    frames(30);
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(recorder.logCount("no tracking id"), 1u);
}

TEST_F(AnalyticsTest, PlainHttpIsAcceptedOnlyForThisMachine) {
    // Nothing listens on this port, so an accepted URL shows itself by a failed connection and a
    // refused one by its log line.
    const int closed = LocalHttpServer::closedPort();
    const std::string port = std::to_string(closed);
    struct Case {
        std::string url;
        bool sent;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/collect", true},
        {"http://127.1.2.3:" + port + "/collect", true},
        {"http://localhost:" + port + "/collect", true},
        {"http://[::1]:" + port + "/collect", true},
        {"https://127.0.0.1:" + port + "/collect", true},
        {"http://example.com/collect", false},
        {"http://10.0.0.1:" + port + "/collect", false},
        {"http://127.0.0.1@example.com/collect", false},
        {"http://127.0.0.1.example.com/collect", false},
        {"http://localhost:80x/collect", false},
        {"ftp://127.0.0.1/collect", false},
        {"http://127.0.0.1:" + port + "/collect?x=1", false},
        {"https:///collect", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        useCollectionUrl(c.url);
        // Makes the counts below belong to this URL alone.
        recorder.clear();
        report("HelloWorld");
        if (c.sent) {
            EXPECT_TRUE(framesUntil([&] { return recorder.logCount("response failed") == 1; }, 20));
        } else {
            // Checked before a frame runs: the refusal is logged during the report itself. The
            // frames after it would reveal a request sent all the same.
            EXPECT_EQ(recorder.logCount("Analytics URL refused"), 1u);
            frames(5);
            EXPECT_EQ(recorder.logCount("completed"), 0u);
        }
    }
}

// The whole game in the headless host: the main menu reports its opening.
TEST_F(AnalyticsTest, TheGamesMainMenuReportsEachOpening) {
    LocalHttpServer server;
    useCollectionUrl(server.url("/collect"));
    shell_test::TempDir data;
    // The script does nothing but wait 2.5 s of game time, so the single hit comes from the menu
    // opening by itself.
    shell_test::HeadlessRun run = shell_test::runHeadless({data.path()}, "wait 2.5\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_EQ(server.targets(), std::vector<std::string>{expectedTarget("HelloWorld")});
    EXPECT_TRUE(run.has("http: " + server.url(expectedTarget("HelloWorld"))));
    EXPECT_TRUE(run.has("log: POST test1 completed"));
    EXPECT_TRUE(run.has("Http Test, dump data: ok"));
}

}  // namespace
