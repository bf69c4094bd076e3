#pragma once

#include <string>
#include <vector>

namespace shell_test {

// One run of the headless host on the shipped assets: the game launched in a
// process of its own, driven by `script`.
struct HeadlessRun {
    int status = -1;
    std::vector<std::string> lines;  // what the host printed on standard output

    // Lines starting with the prefix ("state: ", "audio: ", ...), in order.
    std::vector<std::string> starting(const std::string& prefix) const;
    bool has(const std::string& line) const;
    // Position of the first line equal to `line`, or -1.
    int indexOf(const std::string& line, int from = 0) const;
    // The value of "state: NAME=..." or "setting: NAME=..." in the last dump.
    std::string value(const std::string& kind, const std::string& name) const;
};

struct HeadlessOptions {
    std::string data;        // writable directory
    std::string lang = "en";
    std::string size = "1024x768";
};

HeadlessRun runHeadless(const HeadlessOptions& options, const std::string& script);

std::string headlessBinary();

}  // namespace shell_test
