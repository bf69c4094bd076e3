#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Tells the player something without stopping the game: a desktop
// notification through the freedesktop notification service on the session's
// D-Bus when there is one, else a log line. Sent from a worker thread of its
// own, so a slow or missing bus never holds up a frame.
class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();  // lets the notifications already asked for go out
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void notify(const std::string& summary, const std::string& body);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::string, std::string>> queued_;
    bool stopping_ = false;
    std::thread worker_;
};

// One notification through the session bus; false, with the reason, when
// there is no bus or no notification service on it.
bool sendDesktopNotification(const std::string& summary, const std::string& body, std::string& problem);
