#pragma once

#include <string>
#include <string_view>

namespace engine {

// A name that stays inside the directory it is joined to: relative, not empty,
// and without ".." components. Asset and save names from the game must be
// such names; anything else could reach files outside our directories.
bool isContainedName(std::string_view name);

bool isAbsolutePath(std::string_view path);

// A path given relative to the working directory as a full one, so it keeps
// naming the same place; an empty path, or one that cannot be resolved, as it is.
std::string fullPath(std::string path);

// Directory strings end with '/' so that names can be appended directly.
std::string withTrailingSlash(std::string directory);

}  // namespace engine
