/*
 * Runs the headless host as a child process and turns what it prints into lines a test can search.
 * A HostScript collects text commands and keeps count of the time they cover; runHost() puts
 * script and settings into a scratch directory, starts the host through the shell and gathers its
 * output and exit status. The HostRun queries then compare those lines as plain text, so the line
 * builders at the end have to match the host's wording exactly.
 */
#include "menu_host.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/app/game_state.h"
#include "game/app/java_class_paths.h"
#include "engine/settings/settings_store.h"

namespace menu_test {

namespace {

// until() and frames() both convert with this rate, which keeps now_ in step with the frames
// written to the script.
constexpr int kFramesPerSecond = 60;
constexpr float kSurfaceHeight = 768;

// Makes one shell word of the text. A single quote inside closes the quoting, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string hostBinary() { return std::string(CHALK_BINARY_DIR) + "/host/chalkstudio-headless"; }
std::string assetDirectory() { return std::string(CHALK_SOURCE_DIR) + "/assets"; }

void writeSettings(const std::string& data, const HostOptions& options) {
    if (!options.drawingSaved) return;
    engine::SettingsStore settings(data + "settings.txt");
    settings.setInt(kDrawingComesFromHomeScreen, 1);
    // The host is another process and reads the file, so the value has to be on disk before
    // runHost() starts it.
    settings.flush();
}

}  // namespace

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chalk-menu-XXXXXX").string();
    // mkdtemp() overwrites the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern + "/";
}

ScratchDir::~ScratchDir() {
    // With an error_code remove_all() reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

HostScript& HostScript::until(double menuSeconds) {
    const double target = kMenuOpensAt + menuSeconds;
    // Rounds to the nearest whole frame: until(0.5) on a new script aims at 2.55 s, which is 153
    // frames. A target already passed adds nothing, so time never runs backwards.
    const long count = std::lround((target - now_) * kFramesPerSecond);
    if (count > 0) frames(static_cast<int>(count));
    return *this;
}

HostScript& HostScript::frames(int count) {
    text_ += "frames " + std::to_string(count) + "\n";
    now_ += static_cast<double>(count) / kFramesPerSecond;
    return *this;
}

// Adds no frame itself, so two touches in a row land in the same frame; tap() is the one that
// moves on.
HostScript& HostScript::touch(float x, float y) {
    // The host's touches are surface pixels with the origin at the top left.
    const std::string at = std::to_string(x) + " " + std::to_string(kSurfaceHeight - y);
    text_ += "down 1 " + at + "\nup 1 " + at + "\n";
    return *this;
}

HostScript& HostScript::tap(float x, float y) { return touch(x, y).frames(1); }

HostScript& HostScript::back() {
    text_ += "back\n";
    return frames(1);
}

HostScript& HostScript::dump() {
    text_ += "dump\n";
    return *this;
}

HostScript& HostScript::shot(const std::string& path) {
    text_ += "shot " + path + "\n";
    return *this;
}

HostRun runHost(const HostScript& script, const HostOptions& options) {
    // Lives until the function returns, so the script and settings exist for as long as the host
    // runs.
    ScratchDir data;
    writeSettings(data.path(), options);
    const std::string scriptPath = data.path() + "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // popen().
    std::ofstream(scriptPath) << script.text();
    const std::string command = quoted(hostBinary()) + " --assets " + quoted(assetDirectory()) + " --data " +
                                quoted(data.path()) + " --lang " + quoted(options.lang) + " --script " +
                                quoted(scriptPath) + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces, which are joined until the newline turns
    // up.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) run.lines.push_back(line);
    // pclose() waits for the child. An end other than a normal exit gives -1, the same status as a
    // failed popen().
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int HostRun::count(const std::string& line) const {
    int found = 0;
    for (const std::string& each : lines) found += each == line;
    return found;
}

int HostRun::indexOf(const std::string& line, int from) const {
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> HostRun::starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& each : lines)
        if (each.rfind(prefix, 0) == 0) found.push_back(each);
    return found;
}

std::string HostRun::state(const std::string& name) const {
    // The '=' keeps a name from matching a longer one that starts with it, and the search from the
    // end finds the latest dump.
    const std::string prefix = "state: " + name + "=";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return it->substr(prefix.size());
    return "<missing>";
}

std::string HostRun::scene() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("scene: ", 0) == 0) return it->substr(7);
    return "<missing>";
}

std::string effectLine(const std::string& file) { return "audio: effect \"" + file + "\""; }

std::string javaLine(const std::string& method) {
    return std::string("java: ") + kMainActivityClass + "." + method + " " + kReturnsMainActivity;
}

std::string languageReportLine(int languageId) {
    return std::string("java: ") + kMainActivityClass + ".call_multilang (Ljava/lang/String;)V " +
           std::to_string(languageId);
}

}  // namespace menu_test
