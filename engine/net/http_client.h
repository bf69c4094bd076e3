#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/curl_transfer.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

// GET requests carried out one after another on a worker thread of the
// client's own; completions wait in a queue until the engine thread collects
// them with deliverCompletions() in its frame step. Every reference count is
// touched on the engine thread only: the worker sees nothing but URLs.
class HttpClient {
public:
    static HttpClient& instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Engine thread. The client retains the request until its completion has run.
    void send(HttpRequest* request);

    // Engine thread: sees the URL of every request as it is sent (the headless
    // host prints them).
    void setSendObserver(std::function<void(const std::string& url)> observer) { sendObserver_ = std::move(observer); }

    // Engine thread, once per frame: runs the completions that have arrived.
    void deliverCompletions();
    // Is a request still running, or a completion waiting to be delivered?
    bool hasPendingWork();

    // Engine thread: waits up to the given time for every sent request to
    // finish, then delivers. False if some were still running.
    bool waitForIdle(double seconds);

    // 5 s to connect and 15 s in all unless changed; applies to later sends.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    // Engine thread: stops the worker (cutting a running transfer short) and
    // drops every request without running its completion. Sending afterwards
    // does nothing. The destructor does the same.
    void shutdown();

private:
    struct Job {
        HttpRequest* request;
        std::string url;
        HttpTimeouts timeouts;
    };
    struct Finished {
        HttpRequest* request;
        HttpResult result;
    };

    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queued_;
    std::deque<Finished> finished_;
    size_t unfinished_ = 0;  // queued or running
    HttpTimeouts timeouts_;
    std::function<void(const std::string& url)> sendObserver_;
    std::atomic<bool> stopping_{false};
    bool stopped_ = false;
    std::thread worker_;
};

}  // namespace engine
