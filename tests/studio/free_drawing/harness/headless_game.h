#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "studio/free_drawing/harness/script.h"

// The real game in the headless host, one process per run, on the shipped
// assets and a writable directory of the test's own.
namespace chalk_test {

// A fresh directory under the system's temporary one, removed at scope end
// unless CHALK_KEEP_TEST_FILES is set (to look at the screenshots).
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chalk-free-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern + "/";
    }
    ~TempDir() {
        if (std::getenv("CHALK_KEEP_TEST_FILES")) {
            std::fprintf(stderr, "kept %s\n", path_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// What the host printed, line by line.
struct GameRun {
    int status = -1;
    bool killed = false;
    std::vector<std::string> lines;

    int indexOf(const std::string& line, int from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }
    bool has(const std::string& line) const { return indexOf(line) >= 0; }
    // How often the line appears, from line `from` on.
    int count(const std::string& line, int from = 0) const {
        int n = 0;
        for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) n += lines[i] == line;
        return n;
    }
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }
    // "state: NAME=..." or "setting: NAME=..." of the last dump, or of the
    // last dump before line `before`.
    std::string value(const std::string& kind, const std::string& name, int before = -1) const {
        const std::string prefix = kind + ": " + name + "=";
        int end = before < 0 ? static_cast<int>(lines.size()) : before;
        for (int i = end - 1; i >= 0; --i)
            if (lines[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0)
                return lines[static_cast<std::size_t>(i)].substr(prefix.size());
        return "<missing>";
    }
    // The value in dump number n (0 the first) of the run.
    std::string valueInDump(int n, const std::string& kind, const std::string& name) const {
        const std::string prefix = kind + ": " + name + "=";
        int dump = -1;
        for (const std::string& l : lines) {
            if (l.rfind("scene: ", 0) == 0) ++dump;
            if (dump == n && l.rfind(prefix, 0) == 0) return l.substr(prefix.size());
        }
        return "<missing>";
    }
    int setting(const std::string& name) const { return std::atoi(value("setting", name).c_str()); }
    std::string state(const std::string& name) const { return value("state", name); }
    // The screens the dumps saw, in order.
    std::vector<std::string> scenes() const {
        std::vector<std::string> found;
        for (const std::string& l : starting("scene: ")) found.push_back(l.substr(7));
        return found;
    }
    std::string lastScene() const {
        const std::vector<std::string> all = scenes();
        return all.empty() ? std::string("<none>") : all.back();
    }
};

struct RunOptions {
    std::string lang = "en";
    // Kill the host with SIGKILL as soon as it prints this line.
    std::string killAfter;
    // The most processor time the host may take, in seconds (0: no bound); the
    // system stops it beyond, however busy the machine is.
    int cpuSeconds = 0;
};

// A headless host started on the shipped assets, its output on a pipe;
// `cpuSeconds` bounds the processor time it may take (0: no bound), however
// busy the machine is.
struct HostProcess {
    pid_t pid = -1;
    int output = -1;
};

inline HostProcess startHost(const std::string& host, const std::vector<std::string>& options, int cpuSeconds = 0) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // CHALK_TEST_HOST_STDERR lets the host's own errors through (sanitiser runs).
        if (!std::getenv("CHALK_TEST_HOST_STDERR") && !freopen("/dev/null", "w", stderr)) _exit(126);
        if (cpuSeconds > 0) {
            const rlim_t seconds = static_cast<rlim_t>(cpuSeconds);
            const rlimit bound{seconds, seconds};
            if (setrlimit(RLIMIT_CPU, &bound) != 0) _exit(125);
        }
        std::vector<std::string> args{host, "--assets", CHALK_ASSETS_DIR};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(host.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    return {child, out[0]};
}

// A file holding the script, for the host's "--script"; the caller removes it.
inline std::string writeScriptFile(const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() / "chalk-script-XXXXXX").string();
    const int file = mkstemp(path.data());
    if (file < 0) return {};
    close(file);
    std::ofstream(path) << text;
    return path;
}

// `hostOptions` go to the host after the usual ones ("--frame-step", "--seed").
inline GameRun runGame(const std::string& dataDir, const Script& script, const RunOptions& options = {},
                       const std::vector<std::string>& hostOptions = {}) {
    const std::string scriptPath = writeScriptFile(script.text());
    if (scriptPath.empty()) return {};
    std::vector<std::string> arguments{"--data", dataDir, "--lang", options.lang, "--script", scriptPath};
    arguments.insert(arguments.end(), hostOptions.begin(), hostOptions.end());
    const HostProcess host = startHost(CHALK_HEADLESS_EXE, arguments, options.cpuSeconds);
    GameRun run;
    if (host.pid < 0) return run;
    FILE* stream = fdopen(host.output, "r");
    std::string line;
    char buffer[4096];
    while (stream && std::fgets(buffer, sizeof buffer, stream)) {
        line += buffer;
        if (line.back() != '\n') continue;
        line.pop_back();
        if (!run.killed && !options.killAfter.empty() && line == options.killAfter) {
            kill(host.pid, SIGKILL);
            run.killed = true;
        }
        run.lines.push_back(line);
        line.clear();
    }
    if (stream) fclose(stream);
    int status = 0;
    waitpid(host.pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::remove(scriptPath.c_str());
    return run;
}

}  // namespace chalk_test
