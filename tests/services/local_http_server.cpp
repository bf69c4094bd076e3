/*
 * Answers HTTP requests from a fixed table, using plain sockets and threads. The acceptor thread
 * starts one thread per connection, which reads the request head, records the path, waits out the
 * reply's delay and sends the answer. One mutex guards the stop flag, the recorded paths and the
 * list of threads; a condition variable lets shutdown cut delays short.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace chalk_test {

namespace {

int listenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the system choose a free one, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port = ntohs(address.sin_port);
    return fd;
}

std::string readRequestHead(int connection) {
    std::string head;
    char buffer[1024];
    // Searches all text received so far, because the blank line may be split between two reads. A
    // closed connection or an error ends the loop with a partial head.
    while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<size_t>(got));
    }
    return head;
}

void sendAll(int connection, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // A client that timed out may have closed its end; without MSG_NOSIGNAL the write could
        // raise SIGPIPE and end the test process. A large body may also need several sends.
        ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, Reply> routes) : routes_(std::move(routes)) {
    listener_ = listenOnLoopback(port_);
    // Started last, since the thread uses the listener at once.
    acceptor_ = std::thread(&LocalHttpServer::accept, this);
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a thread about to wait in answer cannot miss the change.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Only the acceptor adds connection threads, so the list is final once it has been joined.
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

int LocalHttpServer::closedPort() {
    int port = 0;
    close(listenOnLoopback(port));
    return port;
}

void LocalHttpServer::accept() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag, as the condition variable does
        // not wake poll.
        if (poll(&waiting, 1, 20) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back(&LocalHttpServer::answer, this, connection);
    }
}

void LocalHttpServer::answer(int connection) {
    std::string head = readRequestHead(connection);
    // "GET /path HTTP/1.1"
    size_t start = head.find(' ') + 1;
    // For "GET /big HTTP/1.1" start is 4 and the next space is at 8, giving the four characters
    // "/big".
    std::string path = head.substr(start, head.find(' ', start) - start);
    Reply reply{404, "no such page", std::chrono::milliseconds(0)};
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Recorded before the delay, so a test can tell that a slow request has arrived while it
        // is still unanswered.
        requested_.push_back(path);
        if (auto found = routes_.find(path); found != routes_.end()) reply = found->second;
        // The lock is released during the wait, so other connections go on. A stop closes the
        // connection without an answer.
        if (stopped_.wait_for(lock, reply.delay, [this] { return stopping_; })) {
            close(connection);
            return;
        }
    }
    sendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nContent-Length: " +
                            std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    close(connection);
}

}  // namespace chalk_test
