/*
 * Opens new temporary files and clears out leftover ones, in both cases acting on a link itself
 * and not on its target.
 */
#include "engine/files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/base/log.h"

namespace engine {

int createFreshFile(const std::string& path) {
    // A directory in the way stays, and the exclusive open below reports it.
    unlink(path.c_str());
    // O_EXCL makes the open fail if something appears at the path after the unlink.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void removeStaleTemporaryFiles(const std::string& directory) {
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const int fd = dirfd(listing);
    constexpr std::string_view kSuffix = ".tmp";
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        // A file named just ".tmp" is kept, as something must precede the suffix.
        if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) continue;
        struct stat info {};
        // Looking up by the listing's descriptor keeps the check and the removal in the directory
        // being read.
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
        if (unlinkat(fd, entry->d_name, 0) == 0) log("files: removed the stale %s%s", directory.c_str(), entry->d_name);
    }
    // This also closes fd, which belongs to the listing.
    closedir(listing);
}

}  // namespace engine
