#pragma once

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

// Shows a message to the person at the device. Callable from any thread (the
// host's advertisement reports come from its own); the handler must cope.
// Without a handler the message goes to standard error as
// "messagebox: TITLE: TEXT".
void showMessageBox(const std::string& text, const std::string& title);

void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
