#pragma once

#include <cstdio>
#include <string>

#include "engine/base/geometry.h"

namespace chalk_test {

// A headless host script written in design coordinates (origin at the lower
// left of the 1024 x 768 window); the host takes surface pixels from the top.
class Script {
public:
    Script& wait(double seconds) { return line("wait " + number(seconds)); }
    Script& frames(int count) { return line("frames " + std::to_string(count)); }
    Script& down(engine::Vec2 at, int id = 1) { return touch("down", at, id); }
    Script& move(engine::Vec2 at, int id = 1) { return touch("move", at, id); }
    Script& up(engine::Vec2 at, int id = 1) { return touch("up", at, id); }
    Script& cancel(engine::Vec2 at, int id = 1) { return touch("cancel", at, id); }
    // Down and up at one point, each in a frame of its own.
    Script& tap(engine::Vec2 at) { return down(at).frames(1).up(at).frames(1); }
    // Down, one move a frame along the line, up.
    Script& drag(engine::Vec2 from, engine::Vec2 to, double seconds, int id = 1) {
        return line("drag " + std::to_string(id) + " " + point(from) + " " + point(to) + " " + number(seconds));
    }
    Script& back() { return line("back"); }
    Script& shot(const std::string& path) { return line("shot " + path); }
    Script& dump() { return line("dump"); }
    // The host's banner-space request, as its text.
    Script& banner(const std::string& request) { return line("banner " + request); }
    // The window's surface takes a new size in pixels.
    Script& surface(int width, int height) {
        return line("surface " + std::to_string(width) + " " + std::to_string(height));
    }
    Script& then(const Script& more) {
        text_ += more.text_;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    static std::string number(double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.4f", value);
        return buffer;
    }
    static std::string point(engine::Vec2 at) { return number(at.x) + " " + number(768 - at.y); }
    Script& touch(const char* kind, engine::Vec2 at, int id) {
        return line(std::string(kind) + " " + std::to_string(id) + " " + point(at));
    }
    Script& line(const std::string& text) {
        text_ += text + "\n";
        return *this;
    }
    std::string text_;
};

}  // namespace chalk_test
