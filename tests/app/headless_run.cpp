/*
 * Runs the headless host as a child process and turns its standard output into lines that tests
 * can search. The script goes to a temporary file, the shell command names that file, and the exit
 * status is collected once the output has ended. The search methods work only on the lines
 * gathered in the returned run.
 */
#include "headless_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "shell_fixture.h"

namespace shell_test {

std::string headlessBinary() { return CHALK_HEADLESS_EXE; }

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

HeadlessRun runHeadless(const HeadlessOptions& options, const std::string& script) {
    TempDir scratch;
    const std::string scriptPath = scratch.path() + "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the script before the child opens it.
    std::ofstream(scriptPath) << script;
    const std::string command = quoted(headlessBinary()) + " --assets " + quoted(assetDirectory()) + " --data " +
                                quoted(options.data) + " --lang " + quoted(options.lang) + " --size " +
                                quoted(options.size) + " --script " + quoted(scriptPath) + " 2>/dev/null";
    HeadlessRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // The caller sees the default status -1 and no lines.
    if (!pipe) return run;
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        // fgets delivers at most 4095 characters at a time, so a longer line arrives in pieces and
        // is joined until its newline comes.
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) run.lines.push_back(line);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> HeadlessRun::starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

bool HeadlessRun::has(const std::string& line) const { return indexOf(line) >= 0; }

// A start beyond the last line, or a negative one, which turns into a huge index, finds nothing
// and gives -1.
int HeadlessRun::indexOf(const std::string& line, int from) const {
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

// Searching backwards makes the latest dump win. The "=" in the prefix keeps a name from matching
// a longer one that begins with it.
std::string HeadlessRun::value(const std::string& kind, const std::string& name) const {
    const std::string prefix = kind + ": " + name + "=";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return it->substr(prefix.size());
    return "<missing>";
}

}  // namespace shell_test
