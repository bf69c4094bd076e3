/*
 * Answers HTTP requests on the loopback address with one fixed reply, so that tests can use real
 * connections. The constructor opens the port and starts an accepting thread, which gives each
 * connection a thread of its own. Those threads record the requested target under the mutex, wake
 * whoever waits for it, and reply after the set delay. The destructor raises the stop flag, wakes
 * the delayed replies, joins the threads and closes the listener last.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace shell_test {

namespace {

// `port` goes both ways: 0 lets the system pick a free port, and the number really bound is
// written back.
int listenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    int on = 1;
    // Lets a fixed port be bound again soon after an earlier server used it, while old connections
    // are still winding down.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
        close(fd);
        throw std::runtime_error("bind/listen");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the data, so it is repeated from where it stopped. MSG_NOSIGNAL turns
// a client that hung up into an error return; otherwise SIGPIPE could end the test process. The
// rest is then dropped silently.
void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() : LocalHttpServer(Reply{}) {}

LocalHttpServer::LocalHttpServer(Reply reply) : LocalHttpServer(std::move(reply), 0) {}

LocalHttpServer::LocalHttpServer(Reply reply, int port) : reply_(std::move(reply)), port_(port) {
    // The socket listens before the thread exists, so a client may connect as soon as the
    // constructor returns: the system queues the connection until it is accepted.
    listener_ = listenOnLoopback(port_);
    acceptor_ = std::thread(&LocalHttpServer::acceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The acceptor is the only thread that adds to connections_. Once it has been joined, the list
    // can be walked without the lock.
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

bool LocalHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Gives false when the time runs out with fewer than `count` targets recorded; requests that
    // came before the call count too.
    return changed_.wait_for(lock, timeout, [&] { return targets_.size() >= count; });
}

// Binds a free port and gives it up again, so a connection to the returned number is normally
// refused.
int LocalHttpServer::closedPort() {
    int port = 0;
    int fd = listenOnLoopback(port);
    close(fd);
    return port;
}

void LocalHttpServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // The wait ends after 50 ms at the latest so that the stop flag is looked at even when no
        // client comes.
        if (poll(&waiting, 1, 50) <= 0) continue;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back(&LocalHttpServer::answer, this, connection);
    }
}

void LocalHttpServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" the first space is at 3, so start is 4 and end is 6, which gives "/a".
    // Without a space, find returns npos, adding 1 wraps it to 0, and nothing is recorded, though
    // the reply is still sent.
    const size_t end = request.find(' ', start);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (start > 0 && end != std::string::npos) targets_.push_back(request.substr(start, end - start));
    }
    // Waiters are woken before the delay, so a test can see that a request has arrived while its
    // reply is still held back.
    changed_.notify_all();
    {
        // The delay ends early when the server stops.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, reply_.delay, [this] { return stopping_; });
    }
    sendAll(connection, "HTTP/1.1 " + std::to_string(reply_.status) + " Answer\r\nContent-Length: " +
                            std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n\r\n" + reply_.body);
    close(connection);
}

}  // namespace shell_test
