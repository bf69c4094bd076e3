#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace shell_test {

// A small HTTP/1.1 server on 127.0.0.1, at a free port by default, that records the
// request target (path and query) of every GET and answers each one alike,
// after an optional delay. One thread per connection.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "ok";
        std::chrono::milliseconds delay{0};
    };

    LocalHttpServer();
    explicit LocalHttpServer(Reply reply);
    // On a port of the caller's choice (0: any free one); throws when it is taken.
    LocalHttpServer(Reply reply, int port);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<std::string> targets() const;
    // Waits until `count` requests have arrived; false on timeout.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    // A port on which nothing listens.
    static int closedPort();

private:
    void acceptLoop();
    void answer(int connection);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<std::string> targets_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace shell_test
