/*
 * The contents go to a sibling temporary file, which is synced and closed before the rename puts
 * it in place. Renaming before the sync could leave the new name on incomplete data after a crash.
 * A failure once the temporary file is open also deletes it.
 */
#include "engine/files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/files/temporary_files.h"

namespace engine {

namespace {

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // write may take only part of the data: if it accepts 4 of 10 bytes, the next round offers
        // the other 6.
        ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Without this the rename itself may not survive a power cut.
void syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    int fd = createFreshFile(temporary);
    if (fd < 0) {
        log("files: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, contents) && fsync(fd) == 0;
    // Kept for the log line, because close may overwrite errno.
    int savedErrno = errno;
    // close stands first so that the descriptor is closed even when writing failed.
    ok = (close(fd) == 0) && ok;
    if (!ok) {
        log("files: cannot write %s: %s", temporary.c_str(), std::strerror(savedErrno));
        unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("files: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

}  // namespace engine
