/*
 * Sends desktop notifications from a worker thread. notify() queues a summary and body under the
 * mutex and wakes work(), which takes them in order and sends them one at a time. The destructor
 * sets stopping_ and joins, and the worker leaves only when the queue is empty, so shutting down
 * waits for what is still pending.
 */
#include "host/desktop/desktop_notifier.h"

#include <gio/gio.h>

#include "engine/base/log.h"

namespace {

// A notification that nobody answers within this is given up.
constexpr int kReplyMilliseconds = 5000;

}  // namespace

bool sendDesktopNotification(const std::string& summary, const std::string& body, std::string& problem) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        problem = error ? error->message : "no session bus";
        g_clear_error(&error);
        return false;
    }
    // Notify(app name, replaces id, icon, summary, body, actions, hints, timeout: the server's default).
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        "Notify",
        g_variant_new("(susssasa{sv}i)", "Chalk Studio", 0u, "chalkstudio", summary.c_str(), body.c_str(), nullptr,
                      nullptr, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kReplyMilliseconds, nullptr, &error);
    bool sent = reply != nullptr;
    if (reply) g_variant_unref(reply);
    if (!sent) problem = error ? error->message : "no answer";
    g_clear_error(&error);
    // The session connection is shared within the process, so only this reference is given back
    // and the connection is not closed.
    g_object_unref(bus);
    return sent;
}

// worker_ is the last member declared, so the mutex, condition and queue exist before the thread
// starts to use them.
DesktopNotifier::DesktopNotifier() : worker_([this] { work(); }) {}

DesktopNotifier::~DesktopNotifier() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void DesktopNotifier::notify(const std::string& summary, const std::string& body) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        queued_.emplace_back(summary, body);
    }
    changed_.notify_all();
}

void DesktopNotifier::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Awake with nothing queued can only mean stopping; entries left at that point are sent
        // first.
        if (queued_.empty()) return;
        auto [summary, body] = std::move(queued_.front());
        queued_.pop_front();
        // Sending can block for seconds, so the lock is let go meanwhile and notify() need not
        // wait for the bus.
        lock.unlock();
        std::string problem;
        if (!sendDesktopNotification(summary, body, problem))
            engine::log("host: no desktop notification for \"%s\": %s", body.c_str(), problem.c_str());
        lock.lock();
    }
}
