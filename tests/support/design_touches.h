#pragma once

#include "engine/base/geometry.h"
#include "engine/core/director.h"

// Drives the real director as a host does: design points become surface
// pixels of the default 1024 x 768 surface (origin top left), and each touch
// phase or back key is delivered with one frame of 1/60 s.
namespace test_support {

inline constexpr float kFrame = 1.0f / 60;

inline void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step(kFrame);
}

inline engine::Vec2 toPixels(engine::Vec2 design) { return {design.x, 768 - design.y}; }

inline void down(engine::Vec2 at, int id = 0) {
    engine::Director::instance().queueTouchesBegan({id}, {toPixels(at)});
    frames(1);
}

inline void move(engine::Vec2 at, int id = 0) {
    engine::Director::instance().queueTouchesMoved({id}, {toPixels(at)});
    frames(1);
}

inline void up(engine::Vec2 at, int id = 0) {
    engine::Director::instance().queueTouchesEnded({id}, {toPixels(at)});
    frames(1);
}

inline void cancel(engine::Vec2 at, int id = 0) {
    engine::Director::instance().queueTouchesCancelled({id}, {toPixels(at)});
    frames(1);
}

inline void back() {
    engine::Director::instance().queueBackKey();
    frames(1);
}

}  // namespace test_support
