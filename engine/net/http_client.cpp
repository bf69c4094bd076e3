/*
 * Passes requests through two queues guarded by one mutex. send() adds a job to queued_, the
 * worker carries it out and puts the result in finished_, and deliverCompletions() runs the
 * completion on its caller's thread. unfinished_ counts jobs that have not reached finished_, and
 * changed_ wakes both the worker and waitForIdle().
 */
#include "engine/net/http_client.h"

#include "engine/base/log.h"

namespace engine {

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() { initialiseCurl(); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    std::lock_guard<std::mutex> lock(mutex_);
    timeouts_ = {connect, total};
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Called before the lock is taken and before the stopped check, so it also sees URLs that are
    // then refused.
    if (sendObserver_) sendObserver_(request->url());
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) {
        log("http: the client has shut down; %s is not sent", request->url().c_str());
        return;
    }
    request->retain();
    // The URL and timeouts are copied here; later changes to either do not reach this job.
    queued_.push_back({request, request->url(), timeouts_});
    ++unfinished_;
    // Started on first use, so a run that sends nothing has no extra thread.
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::work, this);
    changed_.notify_all();
}

void HttpClient::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        // Unlocked during the transfer, so the engine thread can send and collect meanwhile.
        // stopping_ is atomic because the transfer reads it without the lock.
        lock.unlock();
        HttpResult result = performGet(job.url, job.timeouts, stopping_);
        lock.lock();
        finished_.push_back({job.request, std::move(result)});
        --unfinished_;
        changed_.notify_all();
    }
}

bool HttpClient::hasPendingWork() {
    std::lock_guard<std::mutex> hold(mutex_);
    return unfinished_ > 0 || !finished_.empty();
}

void HttpClient::deliverCompletions() {
    std::deque<Finished> arrived;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue lets completions run unlocked, so they may call send(). Results
        // arriving meanwhile wait for the next delivery.
        arrived.swap(finished_);
    }
    for (Finished& finished : arrived) {
        auto* response = new HttpResponse(finished.request, std::move(finished.result));
        finished.request->complete(this, response);
        response->release();
        finished.request->release();
    }
}

bool HttpClient::waitForIdle(double seconds) {
    bool idle;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Settled before delivery: a completion that sends another request does not turn the
        // answer to false.
        idle = changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return unfinished_ == 0; });
    }
    deliverCompletions();
    return idle;
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        stopping_ = true;
        changed_.notify_all();
    }
    // Joined outside the lock, since the worker needs the mutex to record its last result and to
    // see stopping_.
    if (worker_.joinable()) worker_.join();
    // The worker is gone: what is left is ours alone.
    for (Job& job : queued_) job.request->release();
    for (Finished& finished : finished_) finished.request->release();
    queued_.clear();
    finished_.clear();
    unfinished_ = 0;
}

}  // namespace engine
