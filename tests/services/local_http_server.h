#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace chalk_test {

// A tiny HTTP/1.1 server on 127.0.0.1 at a free port, answering GETs from a
// fixed table of paths; unknown paths get a 404. Each connection has a thread
// of its own, so a slow answer does not hold up the others.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};  // before anything is sent
    };

    explicit LocalHttpServer(std::map<std::string, Reply> routes);
    ~LocalHttpServer();

    std::string url(const std::string& path) const;
    std::vector<std::string> requestedPaths() const;

    // A port on which nothing listens: connecting there is refused.
    static int closedPort();

private:
    void accept();
    void answer(int connection);

    std::map<std::string, Reply> routes_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<std::string> requested_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace chalk_test
