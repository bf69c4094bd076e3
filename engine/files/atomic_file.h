#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path so that a crash at any moment leaves either the old
// contents or the new ones: write a fresh "<path>.tmp" (never through a file or
// link already there), fsync, rename over the file,
// fsync the directory. One writer per path at a time (callers serialise).
// Failures are logged; false means the old file is still in place.
bool writeFileAtomically(const std::string& path, std::string_view contents);

}  // namespace engine
