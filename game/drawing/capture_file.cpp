/*
 * Saves a canvas picture by writing a temporary file, syncing it, renaming it over the target and
 * syncing the directory. The order matters: a rename before the sync could put a name on data not
 * yet on disk.
 */
#include "game/drawing/capture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/scene/render_texture.h"

namespace {

bool syncToDisk(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // Closing comes first in the test so that the descriptor is released even when the sync
    // failed.
    return close(fd) == 0 && synced;
}

std::string directoryOf(const std::string& path) {
    // The slash is kept, so "/a.png" gives "/" rather than an empty path; a bare "a.png" gives
    // ".".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

bool saveCaptureAtomically(const engine::RenderTexture& picture, const std::string& path,
                           const std::function<void()>& beforeReplace) {
    if (path.empty()) return false;
    const std::string temporary = path + ".tmp";
    // The picture says itself which file it could not write, and why.
    if (!picture.saveToFile(temporary)) return false;
    if (!syncToDisk(temporary, O_RDONLY)) {
        engine::log("capture: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    // A failed rename does not undo this callback, so it may have run although the function
    // returns false.
    if (beforeReplace) beforeReplace();
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("capture: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    syncToDisk(directoryOf(path), O_RDONLY | O_DIRECTORY);
    return true;
}
