/*
 * Gives desktop answers to the game's calls into Java by registering a handler for each class path
 * and method. Sharing a picture finds the pictures folder, copies the saved image there under an
 * unused name and tells the player the outcome; a failure on the way travels as an empty path.
 * Other handlers only raise or lower flags in DesktopJavaState for the host to act on, and the
 * rest just log.
 */
#include "host/desktop/desktop_java.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/app/java_class_paths.h"
#include "engine/base/log.h"
#include "engine/files/data_directory.h"
#include "engine/files/file_system.h"
#include "engine/java/java_calls.h"
#include "engine/render/texture.h"

namespace {

// The handler keeps the two pointers, not copies of the text, so both strings must live as long as
// the registration, as literals do.
void logOnly(const char* classPath, const char* method) {
    engine::JavaCalls::registerHandler(classPath, method, [classPath, method](const std::string&,
                                                                              const std::optional<std::string>& arg) {
        engine::log("host: %s.%s %s", classPath, method, arg ? arg->c_str() : "");
    });
}

}  // namespace

// Uses the first line the command prints. A missing command, no output or an answer equal to HOME
// all lead to the fallback at the end.
std::string picturesDirectory() {
    // A fixed command with no outside input in it.
    if (FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096] = {0};
        bool got = fgets(line, sizeof line, pipe) != nullptr;
        pclose(pipe);
        // fgets keeps the newline. Trailing newlines and slashes are trimmed so that "/home/kid/"
        // still compares equal to a HOME of "/home/kid".
        std::string path = got ? std::string(line) : std::string();
        while (!path.empty() && (path.back() == '\n' || path.back() == '/')) path.pop_back();
        const char* home = std::getenv("HOME");
        // xdg-user-dir answers $HOME itself when no pictures folder is configured.
        if (!path.empty() && (!home || path != home)) return path;
    }
    const char* home = std::getenv("HOME");
    // Without HOME the result is "./Pictures", relative to the working directory.
    return std::string(home ? home : ".") + "/Pictures";
}

namespace {

// A new file at `path` holding `bytes`; false, with nothing left, when it
// cannot be made whole (or is there already).
bool writeNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes the existence check and the creation one step, so a file that appeared since
    // the caller looked is refused, not overwritten.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so each round continues from where the last one
        // stopped.
        const ssize_t wrote = write(fd, bytes.data() + written, bytes.size() - written);
        if (wrote < 0 && errno == EINTR) continue;
        // Leaves written short of the size, which marks the file as not whole below.
        if (wrote <= 0) break;
        written += static_cast<std::size_t>(wrote);
    }
    // close stands first in the condition so that it runs even after a short write; it can also
    // report a write error that surfaced late.
    const bool whole = close(fd) == 0 && written == bytes.size();
    // Reached only for a file this call created, so an older file of that name is never removed.
    if (!whole) unlink(path.c_str());
    return whole;
}

}  // namespace

std::string copySharePicture(const std::string& source, const std::string& directory) {
    namespace fs = std::filesystem;
    // Read once, and only a regular file of a picture's size: a FIFO or a
    // device in its place is refused at once.
    const std::optional<std::string> picture = engine::FileSystem::readFileOfAtMost(source, engine::kMaxImageFileBytes);
    if (!picture) return {};
    if (!engine::makeDirectories(directory)) return {};
    std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp is exact only to the second, so two pictures shared within one second need the
    // numbered names below.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::error_code error;
    // The first try has no suffix, then come "-1" up to "-999". The first free name decides: if
    // writing to it fails, the function gives up without trying another.
    for (int n = 0; n < 1000; ++n) {
        std::string name = std::string("chalkstudio-") + stamp + (n ? "-" + std::to_string(n) : "") + ".png";
        fs::path target = fs::path(directory) / name;
        // symlink_status looks at the link itself, so a link pointing nowhere also counts as a
        // taken name.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        // Never overwrites: a picture saved earlier keeps its name.
        return writeNewFile(target.string(), *picture) ? target.string() : std::string();
    }
    return {};
}

// The handlers hold state by reference, so it must outlive their registration; tellPlayer is
// copied into the one handler that uses it.
void registerDesktopJavaHandlers(DesktopJavaState& state, TellPlayer tellPlayer) {
    using engine::JavaCalls;
    JavaCalls::registerHandler(kBridgeClass, "SaveImageAndroidJNI", [tellPlayer](const std::string&,
                                                                                 const std::optional<std::string>&) {
        // With no writable path the copy is skipped, and the player gets the same failure message
        // as for a failed copy.
        auto source = engine::FileSystem::instance().writablePath("Image_Save.png");
        std::string written = source ? copySharePicture(*source, picturesDirectory()) : std::string();
        // The phone's share sheet leaves the game running; so does this.
        std::string message = written.empty() ? "The picture could not be saved." : "Your picture is saved as " + written;
        engine::log("host: share: %s", message.c_str());
        tellPlayer(message);
    });
    JavaCalls::registerHandler(kMainActivityClass, "getInstance",
                               [&state](const std::string&, const std::optional<std::string>&) {
                                   // The phone's host leaves the game here.
                                   state.quitRequested = true;
                               });
    // This handler and the next share one flag, so the latest call wins; calls are not counted.
    JavaCalls::registerHandler(kSurfaceViewClass, "multitouchon",
                               [&state](const std::string&, const std::optional<std::string>&) {
                                   state.multiTouch = true;
                               });
    JavaCalls::registerHandler(kSurfaceViewClass, "multitouchoff",
                               [&state](const std::string&, const std::optional<std::string>&) {
                                   state.multiTouch = false;
                               });
    for (const char* method : {"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse", "call_multilang"})
        logOnly(kMainActivityClass, method);
    logOnly(kInterstitialActivityClass, "showInterstitialAd");
}
