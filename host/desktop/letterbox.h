#pragma once

#include <optional>

#include "engine/base/geometry.h"

// Where the game's picture sits in the window: the largest rectangle of the
// design's aspect, centred, with bars on the other two sides. Window pixels
// come into the game through the same box, so a touch lands where the player
// sees it. The frame the game draws may have its own size; the box scales it.
struct Letterbox {
    int x = 0, y = 0;
    int width = 1, height = 1;

    static Letterbox fit(int windowWidth, int windowHeight, engine::Size design);

    // A window pixel as a pixel of a frame of the given size shown in the box;
    // nullopt on a bar.
    std::optional<engine::Vec2> toFrame(engine::Vec2 window, int frameWidth, int frameHeight) const;
    // The same, with a point on a bar moved to the nearest edge of the picture
    // (a finger that slides off the picture keeps its last place in it).
    engine::Vec2 toFrameClamped(engine::Vec2 window, int frameWidth, int frameHeight) const;
};
