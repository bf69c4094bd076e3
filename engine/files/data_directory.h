#pragma once

#include <string>

namespace engine {

// Where the game keeps what it writes when the host names no directory:
// $XDG_DATA_HOME/chalkstudio/, else ~/.local/share/chalkstudio/. Ends with '/'.
std::string defaultWritableDirectory();

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace engine
