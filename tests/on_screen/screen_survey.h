#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What a child sees of a screen at one moment, read from the scene graph:
// every control with the box of its drawn pixels and its hit box, and every
// other picture with its drawn box, all in window coordinates.
namespace on_screen_test {

struct Control {
    std::string picture;
    // The box of the picture's drawn (not transparent) pixels.
    engine::Rect drawn;
    // Where a touch reaches this control.
    engine::Rect hit;
    // The part of the window the control is drawn through (scroll views clip).
    std::optional<engine::Rect> clip;
    // The control fires only inside the colour strips' band.
    bool banded = false;
};

struct Decor {
    std::string picture;
    engine::Rect drawn;
};

// A tap area without a node of its own, tested before the controls it
// overlaps (the main menu's title area before its sound button).
struct TapArea {
    std::string name;
    engine::Rect area;
};

struct Survey {
    std::vector<Control> controls;
    std::vector<Decor> decor;
};

// The pictures that a screen hit-tests as plain sprites, not menu items.
using SpriteButtons = std::set<std::string>;

// Walks the subtree of `root` that is shown: menu items that are enabled and
// take taps become controls (backdrops whose taps do nothing are left out),
// sprites named in `spriteButtons` too, and every other shown picture smaller
// than the window is decor.
Survey survey(engine::Node* root, const SpriteButtons& spriteButtons);

// Problems a child would meet, one line each: a control cut by the window or
// by its strip, drawn where another control takes the tap, drawn outside its
// own hit box or band; decor cut at an edge, unless it is meant to run off,
// in which case it must plainly do so.
std::vector<std::string> problems(const Survey& survey, const std::vector<TapArea>& tapAreas,
                                  const std::set<std::string>& runsOffEdge);

// The box of a sprite's drawn pixels in window coordinates, or nothing.
std::optional<engine::Rect> drawnBox(const engine::Sprite* sprite);

}  // namespace on_screen_test
