// The desktop host: a window standing in for the phone's Java side.
#include <SDL.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <cstdio>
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
#include "host/desktop/game_window.h"
#include "jni/entry_points.h"


int main(int argc, char** argv) {
    std::string problem;
    std::optional<host::Options> options = host::parseOptions({argv + 1, argv + argc}, false, problem);
    if (!options) {
        std::fprintf(stderr, "chalkstudio: %s\nusage: chalkstudio %s\n", problem.c_str(), host::kCommonUsage);
        return 2;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "chalkstudio: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // A player gets a new random sequence each time; a seed replays one.
    host::configureEngine(*options, static_cast<uint32_t>(std::time(nullptr)));

    GameWindow window;
    if (!window.open(options->width, options->height)) return 1;
    engine::setMessageBoxHandler([&window](const std::string& text, const std::string& title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window.handle());
    });
    installDesktopAudio();
    DesktopJavaState java;
    registerDesktopJavaHandlers(java);

    chalk::onLibraryLoad(nullptr);
    int pixelsWide = 0, pixelsHigh = 0;
    window.drawableSize(pixelsWide, pixelsHigh);
    chalk::onRendererStart(pixelsWide, pixelsHigh);

    engine::Director& director = engine::Director::instance();
    DesktopInput input(java);
    const auto frame = std::chrono::microseconds(16667);
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    while (running && !java.quitRequested) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (input.handle(event, window)) {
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
                    window.drawableSize(pixelsWide, pixelsHigh);
                    director.setFrameSize(pixelsWide, pixelsHigh);
                    break;
                case DesktopInput::Result::None:
                    break;
            }
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (a dragged window) must not fast-forward the game.
        if (dt > 0.1f) dt = 0.1f;
        if (director.isAnimating()) {
            director.step(dt);
            window.present(director.frameSurface());
        }
        auto spent = std::chrono::steady_clock::now() - now;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    engine::SettingsStore::instance().flush();
    // Requests still held must be let go before static objects are destroyed.
    engine::HttpClient::instance().shutdown();
    engine::Director::instance().end();
    window.close();
    SDL_Quit();
    return 0;
}
