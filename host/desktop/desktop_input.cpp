#include "host/desktop/desktop_input.h"

#include "engine/core/director.h"
#include "host/desktop/desktop_java.h"
#include "host/desktop/game_window.h"

namespace {

// The mouse is one more finger, apart from the touch screen's.
constexpr int64_t kMouseFinger = -1;

int64_t touchFinger(const SDL_TouchFingerEvent& finger) {
    // Finger ids are per touch device; keep devices apart.
    return static_cast<int64_t>(finger.touchId) * 1000003 + finger.fingerId + 1;
}

}  // namespace

void DesktopInput::press(int64_t finger, float x, float y) {
    // Until the game switches multi-touch on, only one finger at a time counts, as on the phone.
    if (!java_.multiTouch && !fingers_.empty()) return;
    if (auto id = fingers_.press(finger))
        engine::Director::instance().queueTouchesBegan({*id}, {engine::Vec2{x, y}});
}

void DesktopInput::move(int64_t finger, float x, float y) {
    if (auto id = fingers_.find(finger)) engine::Director::instance().queueTouchesMoved({*id}, {engine::Vec2{x, y}});
}

void DesktopInput::lift(int64_t finger, float x, float y, bool cancelled) {
    auto id = fingers_.lift(finger);
    if (!id) return;
    if (cancelled)
        engine::Director::instance().queueTouchesCancelled({*id}, {engine::Vec2{x, y}});
    else
        engine::Director::instance().queueTouchesEnded({*id}, {engine::Vec2{x, y}});
}

DesktopInput::Result DesktopInput::handle(const SDL_Event& event, const GameWindow& window) {
    int width = 0, height = 0;
    window.drawableSize(width, height);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
    // Mouse positions are in window points; the surface may have more pixels (high DPI).
    float pointScaleX = windowWidth > 0 ? static_cast<float>(width) / windowWidth : 1.0f;
    float pointScaleY = windowHeight > 0 ? static_cast<float>(height) / windowHeight : 1.0f;

    switch (event.type) {
        case SDL_QUIT:
            return Result::Quit;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                press(kMouseFinger, event.button.x * pointScaleX, event.button.y * pointScaleY);
            return Result::None;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
                move(kMouseFinger, event.motion.x * pointScaleX, event.motion.y * pointScaleY);
            return Result::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                lift(kMouseFinger, event.button.x * pointScaleX, event.button.y * pointScaleY, false);
            return Result::None;
        case SDL_FINGERDOWN:
            press(touchFinger(event.tfinger), event.tfinger.x * width, event.tfinger.y * height);
            return Result::None;
        case SDL_FINGERMOTION:
            move(touchFinger(event.tfinger), event.tfinger.x * width, event.tfinger.y * height);
            return Result::None;
        case SDL_FINGERUP:
            lift(touchFinger(event.tfinger), event.tfinger.x * width, event.tfinger.y * height, false);
            return Result::None;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK))
                engine::Director::instance().queueBackKey();
            return Result::None;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (inBackground_) return Result::None;
                    inBackground_ = true;
                    return Result::Background;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (!inBackground_) return Result::None;
                    inBackground_ = false;
                    return Result::Foreground;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Result::Resized;
                default:
                    return Result::None;
            }
        default:
            return Result::None;
    }
}
