// The desktop host: a window standing in for the phone's Java side.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/net/http_client.h"
#include "engine/settings/settings_store.h"
#include "engine/system/message_box.h"
#include "host/common/host_options.h"
#include "host/desktop/desktop_audio.h"
#include "host/desktop/desktop_input.h"
#include "host/desktop/desktop_java.h"
#include "host/desktop/desktop_notifier.h"
#include "host/desktop/desktop_options.h"
#include "host/desktop/display_check.h"
#include "host/desktop/game_window.h"
#include "host/desktop/letterbox.h"
#include "jni/entry_points.h"

namespace {

// Where the picture goes in the window as it is now. The game is given the
// box's size as its frame; a frame larger than the design size is drawn at the
// design size, and the window scales what was drawn into the box.
Letterbox letterboxOf(const GameWindow& window) {
    int width = 0, height = 0;
    window.drawableSize(width, height);
    return Letterbox::fit(width, height, engine::Director::instance().windowSize());
}

// Waiting while the game is stopped or nothing in it is live: until input
// comes, with a look now and then.
constexpr int kIdleLookMilliseconds = 250;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopSwitches switches = takeDesktopSwitches(args);
    if (switches.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (switches.version) {
        std::printf("chalkstudio %s\n", CHALK_VERSION);
        return 0;
    }
    std::string problem;
    std::optional<host::Options> options = host::parseOptions(args, false, problem);
    if (!options) {
        std::fprintf(stderr, "chalkstudio: %s\n%s", problem.c_str(), desktopUsage().c_str());
        return 2;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "chalkstudio: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::optional<std::string> noDisplay = noDisplayProblem(driver ? driver : "", SDL_GetHint(SDL_HINT_VIDEODRIVER));
    if (noDisplay) {
        std::fprintf(stderr, "chalkstudio: %s\n", noDisplay->c_str());
        SDL_Quit();
        return 1;
    }
    // A player gets a new random sequence each time; a seed replays one.
    host::configureEngine(*options, static_cast<uint32_t>(std::time(nullptr)));
    engine::log("assets from %s", engine::FileSystem::instance().assetDirectory().c_str());

    GameWindow window;
    if (!window.open(options->width, options->height, switches.fullscreen)) return 1;
    engine::setMessageBoxHandler([&window](const std::string& text, const std::string& title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window.handle());
    });
    installDesktopAudio();
    DesktopNotifier notifier;
    DesktopJavaState java;
    registerDesktopJavaHandlers(java, [&notifier](const std::string& message) { notifier.notify("Share", message); });

    chalk::onLibraryLoad(nullptr);
    Letterbox box = letterboxOf(window);
    chalk::onRendererStart(box.width, box.height);

    engine::Director& director = engine::Director::instance();
    DesktopInput input(java);
    const auto frame = std::chrono::microseconds(16667);
    auto last = std::chrono::steady_clock::now();
    auto nextFrame = last;
    bool running = true;
    while (running && !java.quitRequested) {
        SDL_Event event;
        bool reshow = false;
        bool idle = !director.isAnimating() || !director.isLive();
        // Waits for input while nothing is due; every event waiting is then taken.
        // While frames come, input is only acted on at the next one anyway: a
        // plain sleep till then spares the X connection a look per wake.
        bool got = false;
        if (idle) {
            got = SDL_WaitEventTimeout(&event, kIdleLookMilliseconds) != 0;
        } else {
            std::this_thread::sleep_until(nextFrame);
            got = SDL_PollEvent(&event) != 0;
        }
        while (got) {
            engine::Size frameSize = director.frameSize();
            switch (input.handle(event, window, box, static_cast<int>(frameSize.width),
                                 static_cast<int>(frameSize.height))) {
                case DesktopInput::Result::Quit:
                    running = false;
                    break;
                case DesktopInput::Result::Background:
                    chalk::onPause();
                    break;
                case DesktopInput::Result::Foreground:
                    chalk::onResume();
                    break;
                case DesktopInput::Result::Resized:
                    box = letterboxOf(window);
                    director.setFrameSize(box.width, box.height);
                    reshow = true;
                    break;
                case DesktopInput::Result::Exposed:
                    reshow = true;
                    break;
                case DesktopInput::Result::ToggleFullscreen:
                    window.toggleFullscreen();
                    break;
                case DesktopInput::Result::None:
                    break;
            }
            got = SDL_PollEvent(&event) != 0;
        }
        auto now = std::chrono::steady_clock::now();
        // Out of an idle wait the game goes on by one frame, not by the time it waited.
        if (idle) last = now - frame;
        if (now >= nextFrame && director.isAnimating()) {
            float dt = std::chrono::duration<float>(now - last).count();
            // A long stall or an idle wait must not fast-forward the game.
            dt = std::min(dt, 0.1f);
            last = now;
            nextFrame = now + frame;
            if (director.stepDrawingIfChanged(dt)) {
                window.upload(director.drawnFrame(), director.frameDamage());
                reshow = true;
            }
        }
        if (reshow) window.show(box);
    }
    engine::SettingsStore::instance().flush();
    // Requests still held must be let go before static objects are destroyed.
    engine::HttpClient::instance().shutdown();
    engine::Director::instance().end();
    window.close();
    SDL_Quit();
    return 0;
}
