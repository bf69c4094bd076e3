#pragma once

#include "engine/base/geometry.h"

// What the main menu's construction and its touch handling share.

// The spoken title, at every opening and on a tap on the title area.
inline constexpr char kTitleVoice[] = "sketchwise for kids.mp3";
inline constexpr float kMenuMusicVolume = 0.15f;

// Positions, lengths and scales are given in the 1024 x 768 design space and
// stretched by the window's factors, x by width / 1024 and y by height / 768.
class MenuScales {
public:
    explicit MenuScales(engine::Size window) : fx_(window.width / 1024), fy_(window.height / 768) {}

    engine::Vec2 at(float x, float y) const { return {x * fx_, y * fy_}; }
    engine::Vec2 at(engine::Vec2 design) const { return at(design.x, design.y); }
    // A scale, or a move, (a, b) in design units.
    engine::Vec2 of(float a, float b) const { return {a * fx_, b * fy_}; }
    // A design length along y.
    float alongY(float length) const { return length * fy_; }
    // The one factor of a uniform scale.
    float mean() const { return (fx_ + fy_) / 2; }

    // The title area: no node of its own, edges included.
    engine::Rect titleArea() const { return {250 * fx_, 400 * fy_, 550 * fx_, 280 * fy_}; }

private:
    float fx_;
    float fy_;
};
