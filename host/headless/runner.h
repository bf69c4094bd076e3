#pragma once

#include <jni.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace headless {

// The game's entry points as the host calls them; the real ones are bound in
// main.cpp, tests bind stand-ins.
struct GameEntries {
    std::function<int(JavaVM*)> libraryLoad;
    std::function<void(int width, int height)> rendererStart;
    std::function<void(const char* text)> bannerSpaceRequest;
    std::function<void()> adAvailable;
    std::function<void()> adShown;
    std::function<void()> pause;
    std::function<void()> resume;
    std::function<void(std::ostream& out)> dumpState;
};

// Runs the game on a clock of its own (1/60 s a frame unless "--frame-step"
// says otherwise), driven by a script. What the game does goes to `out`, one
// line each ("log: ...", "audio: ...", "java: ...",
// "http: ...", "messagebox: ...", and what `dump` prints); problems go to
// `err`. Returns 0 when the script ran through, 1 when a shot could not be
// written, 2 for bad options or a bad script line (nothing runs then).
int runHeadless(const std::vector<std::string>& args, const GameEntries& game, std::ostream& out, std::ostream& err);

}  // namespace headless
