#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "host/headless/runner.h"

namespace stub_game {

// A stand-in for the game behind the headless host's entry points: it writes
// down each call, shows one screen that records the touches it gets, and on
// some calls does what the real game does through the engine (log, sound,
// Java call, HTTP request, message box) so that the host's lines can be seen.
struct Record {
    std::vector<std::string> calls;       // "load", "start 800x600", "banner 0.1", ...
    std::vector<std::string> touches;     // "began 0 512,384", ...
    std::vector<std::string> completions; // HTTP completions that ran
    int backKeys = 0;
    unsigned long framesAtDump = 0;
    double timeAtDump = 0;  // seconds of game time
};

// The entry points, writing into `record`; it must outlive the run.
headless::GameEntries entries(Record& record);

// The URL the stub requests on adshown; nothing listens there.
std::string unreachableUrl();

}  // namespace stub_game
