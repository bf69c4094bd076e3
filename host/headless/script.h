#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace headless {

// One line of a replay script.
struct Command {
    enum class Kind {
        Wait,         // wait SECONDS
        Frames,       // frames N
        Down,         // down ID X Y
        Move,         // move ID X Y
        Up,           // up ID X Y
        Cancel,       // cancel ID X Y
        Drag,         // drag ID X1 Y1 X2 Y2 SECONDS
        Back,         // back
        Pause,        // pause
        Resume,       // resume
        Surface,      // surface W H
        Banner,       // banner TEXT
        AdAvailable,  // adavailable
        AdShown,      // adshown
        Shot,         // shot PATH
        Dump,         // dump
    };
    Kind kind = Kind::Frames;
    int line = 0;
    long count = 0;       // frames: N
    double seconds = 0;   // wait and drag: SECONDS of game time
    int id = 0;           // touch id
    float x = 0, y = 0;   // touch position (drag: its start), surface pixels
    float x2 = 0, y2 = 0; // drag: its end
    int width = 0, height = 0;
    std::string text;     // banner text, shot path
};

struct ScriptError {
    int line;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // the first bad line; nothing runs then
};

// Longer lines are refused: no script needs them, and a file that never ends
// a line (a device, a binary) must not be read into memory whole.
inline constexpr std::size_t kMaxLineLength = 4096;

// Reads a whole script. Blank lines and lines starting with '#' are skipped.
Script parseScript(std::istream& in);

// The commands with their arguments and what each does, for --help.
std::string scriptHelp();

}  // namespace headless
