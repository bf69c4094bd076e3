/*
 * Picks the folder the game loads its assets from. The running program's own path, read from the
 * kernel, leads to the installed folder; that one wins only if a known asset is found in it, and
 * the folder recorded at build time is the unchecked fallback.
 */
#include "host/common/asset_directory.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/files/file_system.h"

namespace host {

namespace {

// Any asset that every installation has will do to recognise a folder of them.
bool holdsAssets(const std::filesystem::path& folder) {
    return engine::FileSystem::isFile((folder / "splash_tulmora.png").string());
}

std::string runningExecutable() {
    char path[PATH_MAX] = {0};
    // readlink adds no terminator, so the string is built from the returned length. A failure
    // gives an empty path, which skips the installed candidate.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

std::string chooseAssetDirectory(const std::string& executable, const std::string& builtFrom) {
    namespace fs = std::filesystem;
    if (!executable.empty()) {
        fs::path installed = fs::path(executable).parent_path() / CHALK_INSTALLED_ASSETS_FROM_BINARY;
        std::error_code error;
        fs::path normal = fs::weakly_canonical(installed, error);
        if (holdsAssets(installed)) return (error ? installed : normal).string();
    }
    return builtFrom;
}

std::string findAssetDirectory() { return chooseAssetDirectory(runningExecutable(), CHALK_BUILT_ASSETS_DIR); }

}  // namespace host
