/*
 * Translates SDL events into touches and back keys queued on the director, or into a Result for
 * the caller to act on. handle() stores the letterbox and frame size first, because press, move
 * and lift map positions through them. A finger counts from an accepted press until its lift;
 * moves and lifts of any other finger are dropped, so the game gets no touch without a beginning.
 */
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

void DesktopInput::press(int64_t finger, engine::Vec2 window) {
    // Until the game switches multi-touch on, only one finger at a time counts, as on the phone.
    if (!java_.multiTouch && !fingers_.empty()) return;
    // The place is checked before the finger is registered, so a press on a bar takes no id and
    // the rest of that gesture is ignored.
    std::optional<engine::Vec2> at = box_.toFrame(window, frameWidth_, frameHeight_);
    if (!at) return;
    if (auto id = fingers_.press(finger)) engine::Director::instance().queueTouchesBegan({*id}, {*at});
}

void DesktopInput::move(int64_t finger, engine::Vec2 window) {
    // A finger that began inside the frame is followed wherever it goes, with no test for the
    // bars.
    if (auto id = fingers_.find(finger))
        engine::Director::instance().queueTouchesMoved({*id}, {box_.toFrameClamped(window, frameWidth_, frameHeight_)});
}

void DesktopInput::lift(int64_t finger, engine::Vec2 window) {
    // The id is freed even when the finger comes up over a bar, so the touch still ends and its
    // number can be used again.
    if (auto id = fingers_.lift(finger))
        engine::Director::instance().queueTouchesEnded({*id}, {box_.toFrameClamped(window, frameWidth_, frameHeight_)});
}

DesktopInput::Result DesktopInput::handle(const SDL_Event& event, const GameWindow& window, const Letterbox& box,
                                          int frameWidth, int frameHeight) {
    box_ = box;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    int width = 0, height = 0;
    window.drawableSize(width, height);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
    // Mouse positions are in window points; the surface may have more pixels (high DPI).
    float pointScaleX = windowWidth > 0 ? static_cast<float>(width) / windowWidth : 1.0f;
    // A window side of 0 gives a scale of 1 instead of a division by zero. With 1024 points over
    // 2048 pixels the scale is 2, and a click at 100 lands on pixel 200.
    float pointScaleY = windowHeight > 0 ? static_cast<float>(height) / windowHeight : 1.0f;
    auto mouse = [&](int x, int y) { return engine::Vec2{x * pointScaleX, y * pointScaleY}; };
    // Touch-screen positions are fractions of the window.
    auto finger = [&](const SDL_TouchFingerEvent& f) { return engine::Vec2{f.x * width, f.y * height}; };

    switch (event.type) {
        case SDL_QUIT:
            return Result::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event of its own making. Those are skipped
            // here and in the two cases below, or one finger would count twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                press(kMouseFinger, mouse(event.button.x, event.button.y));
            return Result::None;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is mere hovering, which a touch screen has no
            // equivalent for.
            if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
                move(kMouseFinger, mouse(event.motion.x, event.motion.y));
            return Result::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                lift(kMouseFinger, mouse(event.button.x, event.button.y));
            return Result::None;
        case SDL_FINGERDOWN:
            press(touchFinger(event.tfinger), finger(event.tfinger));
            return Result::None;
        case SDL_FINGERMOTION:
            move(touchFinger(event.tfinger), finger(event.tfinger));
            return Result::None;
        case SDL_FINGERUP:
            lift(touchFinger(event.tfinger), finger(event.tfinger));
            return Result::None;
        case SDL_KEYDOWN:
            // A held key sends repeats; acting on them would switch full screen back and forth, or
            // go back several screens.
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F11) return Result::ToggleFullscreen;
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK))
                engine::Director::instance().queueBackKey();
            return Result::None;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising can lose the focus too, so two events may announce one change.
                    // The flag lets only the first through, and likewise on the way back, keeping
                    // Background and Foreground in strict turns.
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
                case SDL_WINDOWEVENT_EXPOSED:
                    return Result::Exposed;
                default:
                    return Result::None;
            }
        default:
            return Result::None;
    }
}
