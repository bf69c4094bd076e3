#pragma once

#include <string>

namespace engine {

// Creates path as a new, empty file for writing and returns its descriptor (-1
// with errno set on failure). Whatever stood at path before, a stale file or a
// planted link, is removed first and never followed: the file opened is always
// one this call made.
int createFreshFile(const std::string& path);

// Removes the "*.tmp" files and links a killed run left in a directory the game
// owns (directories are left alone); one log line each.
void removeStaleTemporaryFiles(const std::string& directory);

}  // namespace engine
