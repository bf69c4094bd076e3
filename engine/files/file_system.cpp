/*
 * Turns asset and save names into paths and reads files into strings. mutex_ guards both directory
 * strings and the ready flag; the path methods reach them through the locking getters and must not
 * hold the lock themselves, as it is not recursive. writableDirectory picks the default and
 * prepares the directory on first use, and setWritableDirectory clears the flag so that a new
 * directory is prepared in turn.
 */
#include "engine/files/file_system.h"

#include <algorithm>
#include <cerrno>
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

std::optional<std::string> FileSystem::readFile(const std::string& path, std::size_t limit) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[65536];
    while (contents.size() < limit) {
        // The request shrinks to what the limit still allows: with a limit of 100000, after a full
        // first read of 65536 bytes the next asks for at most 34464.
        ssize_t got = read(fd, buffer, std::min(sizeof buffer, limit - contents.size()));
        if (got > 0) {
            contents.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // An error drops what was read so far, so a caller never takes part of a file for the
            // whole.
            close(fd);
            return std::nullopt;
        }
    }
    close(fd);
    return contents;
}

}  // namespace engine
