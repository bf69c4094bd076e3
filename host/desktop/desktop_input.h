#pragma once

#include <SDL.h>

#include "host/desktop/finger_ids.h"

class GameWindow;
struct DesktopJavaState;

// Turns window events into what the phone's host reports: the mouse and each
// touch-screen finger as touches, Escape and Backspace as the back key, focus
// and minimising as going to the background and coming back.
class DesktopInput {
public:
    enum class Result { None, Quit, Background, Foreground, Resized };

    explicit DesktopInput(const DesktopJavaState& java) : java_(java) {}
    Result handle(const SDL_Event& event, const GameWindow& window);

private:
    void press(int64_t finger, float x, float y);
    void move(int64_t finger, float x, float y);
    void lift(int64_t finger, float x, float y, bool cancelled);

    const DesktopJavaState& java_;
    FingerIds fingers_;
    bool inBackground_ = false;
};
