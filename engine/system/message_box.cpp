/*
 * Passes messages to one replaceable handler guarded by a mutex. showMessageBox() calls its own
 * copy, so a handler replaced meanwhile stays alive until it returns, and a handler may itself
 * show a message or set another handler without deadlock.
 */
#include "engine/system/message_box.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}
MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}
}  // namespace

void setMessageBoxHandler(MessageBoxHandler newHandler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    handler() = std::move(newHandler);
}

void showMessageBox(const std::string& text, const std::string& title) {
    MessageBoxHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        current = handler();
    }
    // Called outside the lock: a dialog may take its time.
    if (current)
        current(text, title);
    else
        std::fprintf(stderr, "messagebox: %s: %s\n", title.c_str(), text.c_str());
}

}  // namespace engine
