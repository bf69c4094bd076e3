/*
 * Chooses the default writable directory from the environment and creates directory paths one
 * level at a time. Choosing creates nothing; makeDirectories has to be called for that.
 */
#include "engine/files/data_directory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/path_names.h"

namespace engine {

namespace {

std::string homeDirectory() {
    // An empty HOME counts as unset, and the user's password entry is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string defaultWritableDirectory() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && isAbsolutePath(xdg)) ? std::string(xdg)
                                                    : homeDirectory() + "/.local/share";
    return withTrailingSlash(base) + "chalkstudio/";
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starting at 1 skips a leading slash. "/a/b/" tries "/a", "/a/b" and "/a/b/", the last giving
    // a harmless EEXIST.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports for a plain file, so the final check decides.
    return isDirectory(path);
}

}  // namespace engine
