/*
 * Tests and adjusts path strings; the containment test looks at the text alone, and only fullPath
 * asks the system, for the working directory.
 */
#include "engine/files/path_names.h"

#include <filesystem>
#include <system_error>

namespace engine {

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool isContainedName(std::string_view name) {
    if (name.empty() || isAbsolutePath(name)) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view component = name.substr(start, end - start);
        // Whole components are compared: "a/../b" is refused at its second one, while "a..b"
        // passes.
        if (component == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string fullPath(std::string path) {
    if (path.empty()) return path;
    std::error_code ignored;
    // absolute does not need the file to exist; on an error it gives an empty path, and the input
    // is returned instead.
    const std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full.string();
}

std::string withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace engine
