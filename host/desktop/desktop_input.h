#pragma once

#include <SDL.h>

#include "engine/base/geometry.h"
#include "host/desktop/finger_ids.h"
#include "host/desktop/letterbox.h"

class GameWindow;
struct DesktopJavaState;

// Turns window events into what the phone's host reports: the mouse and each
// touch-screen finger as touches, Escape and Backspace as the back key, focus
// and minimising as going to the background and coming back, F11 as switching
// full screen. Positions go through the window's letterbox into frame pixels:
// a press on a bar touches nothing.
class DesktopInput {
public:
    enum class Result { None, Quit, Background, Foreground, Resized, Exposed, ToggleFullscreen };

    explicit DesktopInput(const DesktopJavaState& java) : java_(java) {}
    // `box` is where the frame of frameWidth x frameHeight is shown in the window.
    Result handle(const SDL_Event& event, const GameWindow& window, const Letterbox& box, int frameWidth,
                  int frameHeight);

private:
    // Window pixels in, frame pixels to the game.
    void press(int64_t finger, engine::Vec2 window);
    void move(int64_t finger, engine::Vec2 window);
    void lift(int64_t finger, engine::Vec2 window);

    const DesktopJavaState& java_;
    FingerIds fingers_;
    bool inBackground_ = false;
    Letterbox box_;
    int frameWidth_ = 1, frameHeight_ = 1;
};
