// The headless host: the game on a clock of its own, driven by a script.
#include <iostream>
#include <string>
#include <vector>

#include "host/headless/runner.h"
#include "jni/entry_points.h"

int main(int argc, char** argv) {
    headless::GameEntries game{
        chalk::onLibraryLoad, chalk::onRendererStart, chalk::onBannerSpaceRequest, chalk::onAdAvailable,
        chalk::onAdShown,     chalk::onPause,         chalk::onResume,             chalk::dumpState,
    };
    return headless::runHeadless(std::vector<std::string>(argv + 1, argv + argc), game, std::cout, std::cerr);
}
