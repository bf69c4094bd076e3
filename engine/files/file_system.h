#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The two directories the game sees: the read-only assets the host points at and
// the writable directory for the settings store and saved drawings. Names are
// case-sensitive, as on the phone: "OTHER BUTTON.mp3" and "other button.mp3"
// are two files. Safe to use from any thread.
class FileSystem {
public:
    static FileSystem& instance();

    void setAssetDirectory(std::string directory);
    std::string assetDirectory() const;

    // The host may override the default (XDG data home); created on first use.
    // A relative directory is taken from the current one and held in full.
    void setWritableDirectory(std::string directory);
    std::string writableDirectory();

    // Path of an asset by name. An absolute path is taken as it stands, because
    // the game loads its own saved drawings by full path; a name that climbs out
    // of the asset directory is refused with a log line.
    std::optional<std::string> assetPath(std::string_view name) const;

    // Path of a file directly under the writable directory. Only plain names are
    // accepted here: absolute paths and ".." are refused with a log line.
    std::optional<std::string> writablePath(std::string_view name);

    std::optional<std::string> readAsset(std::string_view name) const;

    static bool isFile(const std::string& path);
    // The whole file, or its first `limit` bytes. Only a regular file (or a
    // link to one) is read: the file is opened without blocking, so a FIFO or
    // a device in its place is refused at once instead of hanging the game.
    // On failure `problem`, when given, says why ("not a regular file", or
    // the system's reason).
    static std::optional<std::string> readFile(const std::string& path, std::size_t limit = SIZE_MAX,
                                               std::string* problem = nullptr);
    // The whole file when it holds at most `most` bytes; a larger one is
    // refused unread, its size in `problem`.
    static std::optional<std::string> readFileOfAtMost(const std::string& path, std::size_t most,
                                                       std::string* problem = nullptr);

private:
    mutable std::mutex mutex_;
    std::string assetDirectory_;
    std::string writableDirectory_;
    bool writableDirectoryReady_ = false;
};

}  // namespace engine
