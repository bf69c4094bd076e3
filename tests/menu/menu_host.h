#pragma once

#include <string>
#include <vector>

namespace menu_test {

// A fresh directory under /tmp, removed with its contents at scope end. Ends with '/'.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The headless host launches the game on the splash screen, which hands over
// to the main menu two seconds and a few frames later. Script times in the
// tests are given from the menu's opening.
inline constexpr double kMenuOpensAt = 2.05;

// A script for the headless host, written in design units and menu time.
class HostScript {
public:
    // Runs the clock until `menuSeconds` after the menu opened.
    HostScript& until(double menuSeconds);
    HostScript& frames(int count);
    // Down and up at one design-space point, delivered with the next frame.
    HostScript& touch(float x, float y);
    // A touch and one frame.
    HostScript& tap(float x, float y);
    HostScript& back();
    HostScript& dump();
    HostScript& shot(const std::string& path);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    double now_ = 0;  // seconds since launch that the script has run to
};

struct HostOptions {
    std::string lang = "en";
    // Settings written before the launch: a drawing already saved to the gallery.
    bool drawingSaved = false;
};

// What the headless host printed, one entry a line.
struct HostRun {
    int status = -1;
    std::vector<std::string> lines;

    int count(const std::string& line) const;
    // Position of the first line equal to `line` at or after `from`, or -1.
    int indexOf(const std::string& line, int from = 0) const;
    std::vector<std::string> starting(const std::string& prefix) const;
    // The value of "state: NAME=..." in the last dump.
    std::string state(const std::string& name) const;
    // The screen class the last dump reported.
    std::string scene() const;
};

HostRun runHost(const HostScript& script, const HostOptions& options = {});

// Lines as the host prints them.
std::string effectLine(const std::string& file);
// A static method of the main activity without arguments.
std::string javaLine(const std::string& method);
// The language report "call_multilang" with its argument.
std::string languageReportLine(int languageId);

}  // namespace menu_test
