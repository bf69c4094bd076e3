#pragma once

#include "engine/core/application.h"

// The game's application object: created at the host's first renderer start
// and kept for the life of the process.
class ChalkStudioApplication : public engine::Application {
public:
    // Design space, frame rate, first-launch defaults and language, then the splash screen.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and silences the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; the music resumes when it is switched on.
    void applicationWillEnterForeground() override;

    // Asks the host for an interstitial advertisement.
    void showFullScreenAd();
};
