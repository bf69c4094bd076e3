#include "game/race/race_photo_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "engine/files/file_system.h"

namespace race_photo_files {

namespace {

constexpr std::string_view kPrefix = "Photo_click_1001";
constexpr std::string_view kSuffix = ".png";

// The counter of a photograph's name: a positive decimal as "%d" prints it.
std::optional<int> counterOf(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return std::nullopt;
    const std::string_view digits = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    int counter = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), counter);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return counter;
}

}  // namespace

std::string name(int counter) {
    char text[48];
    std::snprintf(text, sizeof text, "Photo_click_1001%d.png", counter);
    return text;
}

void removeAllBut(const std::vector<int>& kept) {
    const std::string directory = engine::FileSystem::instance().writableDirectory();
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const int fd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const std::optional<int> counter = counterOf(entry->d_name);
        if (!counter || std::find(kept.begin(), kept.end(), *counter) != kept.end()) continue;
        struct stat info {};
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (unlinkat(fd, entry->d_name, 0) != 0)
            engine::log("TwoPlayer: cannot remove the earlier photograph %s: %s", entry->d_name, std::strerror(errno));
    }
    closedir(listing);
}

}  // namespace race_photo_files
