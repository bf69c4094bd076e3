#include "engine/files/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/data_directory.h"
#include "engine/files/path_names.h"
#include "engine/files/temporary_files.h"

namespace engine {

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

void FileSystem::setAssetDirectory(std::string directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    assetDirectory_ = withTrailingSlash(std::move(directory));
}

std::string FileSystem::assetDirectory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return assetDirectory_;
}

void FileSystem::setWritableDirectory(std::string directory) {
    // Held as a full path: a relative one would make every saved file's path
    // read as an asset name.
    std::string full = fullPath(std::move(directory));
    std::lock_guard<std::mutex> lock(mutex_);
    writableDirectory_ = withTrailingSlash(std::move(full));
    writableDirectoryReady_ = false;
}

std::string FileSystem::writableDirectory() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (writableDirectory_.empty()) writableDirectory_ = defaultWritableDirectory();
    // The lock is held through creation and cleanup, so no other thread gets the path before stale
    // files are gone. If creation fails the path is still returned, and the flag stays false so
    // that the next call tries again.
    if (!writableDirectoryReady_) {
        writableDirectoryReady_ = makeDirectories(writableDirectory_);
        if (writableDirectoryReady_) {
            // Nothing is written there before this: a temporary file is a killed run's.
            removeStaleTemporaryFiles(writableDirectory_);
        } else {
            log("files: cannot create the writable directory %s", writableDirectory_.c_str());
        }
    }
    return writableDirectory_;
}

std::optional<std::string> FileSystem::assetPath(std::string_view name) const {
    if (isAbsolutePath(name)) return std::string(name);
    if (!isContainedName(name)) {
        // The precision is needed because a string_view need not end in a null character.
        log("files: refused asset name \"%.*s\"", static_cast<int>(name.size()), name.data());
        return std::nullopt;
    }
    // Before setAssetDirectory is called the prefix is empty, so the name is taken from the
    // working directory.
    return assetDirectory() + std::string(name);
}

std::optional<std::string> FileSystem::writablePath(std::string_view name) {
    if (!isContainedName(name)) {
        log("files: refused file name \"%.*s\"", static_cast<int>(name.size()), name.data());
        return std::nullopt;
    }
    return writableDirectory() + std::string(name);
}

std::optional<std::string> FileSystem::readAsset(std::string_view name) const {
    std::optional<std::string> path = assetPath(name);
    if (!path) return std::nullopt;
    return readFile(*path);
}

bool FileSystem::isFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as a file.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// Why a file of this kind is not read; null for a regular file.
const char* notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return nullptr;
    return S_ISDIR(info.st_mode) ? "a directory, not a regular file" : "not a regular file";
}

// Opened without blocking on a FIFO's missing writer or a device; kept only
// when it is a regular file. -1, with the reason, otherwise.
int openRegularFile(const std::string& path, off_t& size, std::string& problem) {
    // A device is not even opened when it is one already; the check on the
    // open file below settles what may have been swapped in meanwhile.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && notRegular(info)) {
        problem = notRegular(info);
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &info) != 0)
        problem = std::strerror(errno);
    else if (notRegular(info))
        problem = notRegular(info);
    else {
        size = info.st_size;
        return fd;
    }
    close(fd);
    return -1;
}

std::optional<std::string> readOpened(int fd, std::size_t limit, std::string& problem) {
    std::string contents;
    char buffer[65536];
    while (contents.size() < limit) {
        ssize_t got = read(fd, buffer, std::min(sizeof buffer, limit - contents.size()));
        if (got > 0) {
            contents.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            problem = std::strerror(errno);
            close(fd);
            return std::nullopt;
        }
    }
    close(fd);
    return contents;
}

}  // namespace

std::optional<std::string> FileSystem::readFile(const std::string& path, std::size_t limit, std::string* problem) {
    std::string reason;
    off_t size = 0;
    const int fd = openRegularFile(path, size, reason);
    std::optional<std::string> contents = fd < 0 ? std::nullopt : readOpened(fd, limit, reason);
    if (problem) *problem = contents ? std::string() : reason;
    return contents;
}

std::optional<std::string> FileSystem::readFileOfAtMost(const std::string& path, std::size_t most,
                                                        std::string* problem) {
    std::string reason;
    off_t size = 0;
    const int fd = openRegularFile(path, size, reason);
    std::optional<std::string> contents;
    if (fd >= 0 && static_cast<std::uintmax_t>(size) > most) {
        reason = std::to_string(size) + " bytes, more than " + std::to_string(most);
        close(fd);
    } else if (fd >= 0) {
        // One byte past the limit tells a file that grew since from one that did not.
        contents = readOpened(fd, most + 1, reason);
        if (contents && contents->size() > most) {
            reason = "more than " + std::to_string(most) + " bytes";
            contents.reset();
        }
    }
    if (problem) *problem = contents ? std::string() : reason;
    return contents;
}

}  // namespace engine
