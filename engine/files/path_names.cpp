#include "engine/files/path_names.h"

namespace engine {

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool isContainedName(std::string_view name) {
    if (name.empty() || isAbsolutePath(name)) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view component = name.substr(start, end - start);
        if (component == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace engine
