/*
 * Builds the names of the race's photographs from a counter and clears old photographs out of the
 * writable directory. One format serves both ways: a counter is printed into it, and a name found
 * on disk is read back to a counter, which counts only if printing it gives the same name again.
 * Removal rests on this round trip, so files with other names are left alone.
 */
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

constexpr char kNameFormat[] = "Photo_click_1001%d.png";

// The counter of a photograph's name: the digits where the format has its
// number, when the name they make is the very same (the counter is never
// below 1, so no sign).
std::optional<int> counterOf(std::string_view fileName) {
    const std::string_view format = kNameFormat;
    const std::size_t at = format.find("%d");
    // The size check keeps `fileName[at]` inside the name when nothing follows the prefix.
    if (!fileName.starts_with(format.substr(0, at)) || fileName.size() <= at) return std::nullopt;
    if (fileName[at] < '1' || fileName[at] > '9') return std::nullopt;
    int counter = 0;
    const char* first = fileName.data() + at;
    const auto [end, error] = std::from_chars(first, fileName.data() + fileName.size(), counter);
    // Photo_click_10017.png gives 7 and matches; Photo_click_10017.png.tmp also gives 7 but
    // differs from name(7). Digits too large for an int end as an error.
    if (error != std::errc() || end == first || name(counter) != fileName) return std::nullopt;
    return counter;
}

}  // namespace

std::string name(int counter) {
    char text[48];
    std::snprintf(text, sizeof text, kNameFormat, counter);
    return text;
}

void removeAllBut(const std::vector<int>& kept) {
    const std::string directory = engine::FileSystem::instance().writableDirectory();
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    // Belongs to `listing`: closedir closes it, so it must not be closed separately.
    const int fd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const std::optional<int> counter = counterOf(entry->d_name);
        if (!counter || std::find(kept.begin(), kept.end(), *counter) != kept.end()) continue;
        struct stat info {};
        // Links are not followed, so a link with a photograph's name is no regular file and stays.
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (unlinkat(fd, entry->d_name, 0) != 0)
            engine::log("TwoPlayer: cannot remove the earlier photograph %s: %s", entry->d_name, std::strerror(errno));
    }
    closedir(listing);
}

}  // namespace race_photo_files
