/*
 * Runs the HTTP client against a small server on the local machine and checks what reaches the
 * caller. Each test queues requests through sendGet, whose completion copies the response into an
 * Outcome, and then either runs frames or waits for idle until that has happened. Completions run
 * on the thread that delivers them, so an Outcome is read without a lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "local_http_server.h"

namespace {

using namespace std::chrono_literals;
using chalk_test::LocalHttpServer;

// Serves as a completion target whose reference count shows whether the client still holds on to
// it.
class Screen : public engine::Ref {};

// Stays at its defaults until a completion replaces it as a whole; sendGet fills it by position,
// so the order of the fields matters.
struct Outcome {
    bool ran = false;
    std::thread::id thread;
    std::string tag;
    bool succeeded = false;
    int status = 0;
    std::string error;
    std::string body;
};

// A request as the game makes one: the caller gives up its reference at once.
void sendGet(engine::HttpClient& client, const std::string& url, const std::string& tag, engine::Ref* target,
             Outcome& outcome) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag(tag);
    // The completion keeps a reference to the caller's Outcome, which must therefore live until
    // the completion has run or been dropped.
    request->setCompletion(target, [&outcome](engine::HttpClient*, engine::HttpResponse* response) {
        outcome = {true,
                   std::this_thread::get_id(),
                   response->request()->tag(),
                   response->succeeded(),
                   response->statusCode(),
                   response->errorText(),
                   response->body()};
    });
    client.send(request);
    // Gives up the reference that came with new; from here on the request lives only as long as
    // the client needs it.
    request->release();
}

// Drives the client as the frame step does until the completion has run.
void runFramesUntil(engine::HttpClient& client, const Outcome& outcome, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Running out of time ends the loop without a failure, so callers check ran themselves.
    while (!outcome.ran && std::chrono::steady_clock::now() < deadline) {
        client.deliverCompletions();
        std::this_thread::sleep_for(5ms);
    }
}

TEST(HttpClient, DeliversASuccessOnTheEngineThreadAndHoldsTheTargetUntilThen) {
    LocalHttpServer server({{"/collect?v=1&cd=HelloWorld", {200, "thank you"}}});
    engine::HttpClient client;
    auto* screen = new Screen();
    Outcome outcome;
    sendGet(client, server.url("/collect?v=1&cd=HelloWorld"), "POST test1", screen, outcome);
    // One reference comes from new, the other is held for the pending request.
    EXPECT_EQ(screen->referenceCount(), 2u);

    runFramesUntil(client, outcome);
    ASSERT_TRUE(outcome.ran);
    // This thread calls deliverCompletions, so the completion must have run here and not on a
    // transfer thread.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.tag, "POST test1");
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.body, "thank you");
    // The target's extra reference must be gone once its completion has run.
    EXPECT_EQ(screen->referenceCount(), 1u);
    EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{"/collect?v=1&cd=HelloWorld"});
    screen->release();
}

TEST(HttpClient, ReportsTheOutcomeOfEachKindOfExchange) {
    std::string big(100 * 1024, 'x');
    // The 3 s delay is longer than both timeouts set below, so the slow route can only end in a
    // timeout.
    LocalHttpServer server({{"/big", {200, big}}, {"/slow", {200, "late", 3s}}});
    engine::HttpClient client;
    client.setTimeouts(1s, 300ms);
    // An answer with status 404 still counts as a success, and its 12 bytes are the server's "no
    // such page". The big body has 102400 bytes but is cut to the limit without an error.
    struct Case {
        const char* what;
        std::string url;
        bool succeeded;
        int status;
        const char* errorContains;
        size_t bodySize;
    } cases[] = {
        {"missing page", server.url("/nothing-here"), true, 404, "", 12},
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", false, 0, "connect", 0},
        {"slow server", server.url("/slow"), false, 0, "timed out", 0},
        {"body over the limit", server.url("/big"), true, 200, "", engine::HttpResult::kBodyLimit},
        {"not http", "file:///etc/passwd", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        auto started = std::chrono::steady_clock::now();
        sendGet(client, c.url, c.what, nullptr, outcome);
        runFramesUntil(client, outcome);
        ASSERT_TRUE(outcome.ran) << c.what;
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.what;
        EXPECT_EQ(outcome.status, c.status) << c.what;
        // An empty search text is found at position 0, so rows with "" put no demand on the
        // wording.
        EXPECT_NE(outcome.error.find(c.errorContains), std::string::npos) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.succeeded, outcome.error.empty()) << c.what;
        EXPECT_EQ(outcome.body.size(), c.bodySize) << c.what;
        // Staying below 2 s proves that the client did not sit out the server's 3 s delay.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << c.what;
    }
}

TEST(HttpClient, CarriesOutRequestsInTheOrderSent) {
    LocalHttpServer server({{"/a", {200, "a"}}, {"/b", {200, "b"}}, {"/c", {200, "c"}}});
    engine::HttpClient client;
    std::vector<Outcome> outcomes(3);
    std::vector<std::string> paths = {"/a", "/b", "/c"};
    for (size_t i = 0; i < paths.size(); ++i) sendGet(client, server.url(paths[i]), paths[i], nullptr, outcomes[i]);
    // No frames are run here: waitForIdle delivers the completions itself.
    ASSERT_TRUE(client.waitForIdle(5));
    EXPECT_EQ(server.requestedPaths(), paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(outcomes[i].ran);
        EXPECT_EQ(outcomes[i].tag, paths[i]);
        // Dropping the slash from "/a" leaves "a", the body of that route.
        EXPECT_EQ(outcomes[i].body, paths[i].substr(1));
    }
}

TEST(HttpClient, AHostMayWatchTheURLsAsTheyAreSent) {
    LocalHttpServer server({{"/collect?cd=Design%20Lanscape", {200, ""}}});
    engine::HttpClient client;
    std::vector<std::string> sent;
    client.setSendObserver([&](const std::string& url) { sent.push_back(url); });
    Outcome outcome;
    sendGet(client, server.url("/collect?cd=Design%20Lanscape"), "POST test1", nullptr, outcome);
    // Checked before any frame runs, so the observer must be called during send, with %20 still
    // encoded.
    EXPECT_EQ(sent, std::vector<std::string>{server.url("/collect?cd=Design%20Lanscape")});
    EXPECT_TRUE(client.waitForIdle(5));
}

TEST(HttpClient, WaitForIdleGivesUpAfterItsTimeAndDeliversWhatArrived) {
    LocalHttpServer server({{"/fast", {200, "fast"}}, {"/slow", {200, "slow", 800ms}}});
    engine::HttpClient client;
    Outcome fast, slow;
    sendGet(client, server.url("/fast"), "fast", nullptr, fast);
    sendGet(client, server.url("/slow"), "slow", nullptr, slow);

    // After 0.3 s the fast answer is in but the 800 ms one is not; the false result must not hold
    // back the completion that is ready.
    EXPECT_FALSE(client.waitForIdle(0.3));
    EXPECT_TRUE(fast.ran);
    EXPECT_FALSE(slow.ran);
    // Giving up did not cancel the slow request, so a second wait finishes it.
    EXPECT_TRUE(client.waitForIdle(5));
    EXPECT_TRUE(slow.ran);
}

TEST(HttpClient, ShuttingDownCutsARunningTransferShortAndDropsItsCompletion) {
    LocalHttpServer server({{"/slow", {200, "never", 5s}}});
    auto* screen = new Screen();
    Outcome outcome;
    auto started = std::chrono::steady_clock::now();
    {
        engine::HttpClient client;
        sendGet(client, server.url("/slow"), "slow", screen, outcome);
        while (server.requestedPaths().empty()) std::this_thread::sleep_for(5ms);
        // The server has already recorded the path, so the transfer is under way and waiting out
        // its 5 s delay.
        client.shutdown();
        Outcome late;
        sendGet(client, server.url("/slow"), "after shutdown", nullptr, late);
        client.deliverCompletions();
        EXPECT_FALSE(late.ran);
    }
    // The inner block has destroyed the client by now, so this time covers its destructor as well
    // as shutdown.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_FALSE(outcome.ran);
    // Dropping a completion must also give back its target's reference.
    EXPECT_EQ(screen->referenceCount(), 1u);
    screen->release();
}

}  // namespace
