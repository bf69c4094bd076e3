#pragma once

#include <atomic>
#include <functional>
#include <string>

// The desktop's answers to the game's calls into the phone's Java side.
struct DesktopJavaState {
    std::atomic<bool> multiTouch{false};
    std::atomic<bool> quitRequested{false};
};

// How the host tells the player something without stopping the game.
using TellPlayer = std::function<void(const std::string& message)>;

void registerDesktopJavaHandlers(DesktopJavaState& state, TellPlayer tellPlayer);

// Copies the share picture into the user's pictures folder under a new name;
// the path written, or empty on failure.
std::string copySharePicture(const std::string& source, const std::string& picturesDirectory);
// `xdg-user-dir PICTURES`, else ~/Pictures.
std::string picturesDirectory();
