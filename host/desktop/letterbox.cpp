/*
 * Fits the design's shape into integer window pixels and maps window points to frame pixels by the
 * box's offset and scale; fit() keeps both sides at least 1 because the mapping divides by them.
 */
#include "host/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox Letterbox::fit(int windowWidth, int windowHeight, engine::Size design) {
    Letterbox box;
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    if (design.width <= 0 || design.height <= 0) design = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    double aspect = static_cast<double>(design.width) / design.height;
    // A 1000x500 window with a 4:3 design: 1000 is more than 666.67, so the box is 667 wide and
    // starts at x = 166.
    if (windowWidth > windowHeight * aspect) {
        // Wider than the picture: bars left and right.
        box.height = windowHeight;
        box.width = std::clamp(static_cast<int>(std::lround(windowHeight * aspect)), 1, windowWidth);
    } else {
        // Taller: bars above and below.
        box.width = windowWidth;
        box.height = std::clamp(static_cast<int>(std::lround(windowWidth / aspect)), 1, windowHeight);
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

std::optional<engine::Vec2> Letterbox::toFrame(engine::Vec2 window, int frameWidth, int frameHeight) const {
    // The right and bottom edges count as bar here, while the clamped form accepts them and can
    // return frameWidth itself.
    if (window.x < x || window.y < y || window.x >= x + width || window.y >= y + height) return std::nullopt;
    return toFrameClamped(window, frameWidth, frameHeight);
}

engine::Vec2 Letterbox::toFrameClamped(engine::Vec2 window, int frameWidth, int frameHeight) const {
    float inX = std::clamp(window.x - x, 0.0f, static_cast<float>(width));
    float inY = std::clamp(window.y - y, 0.0f, static_cast<float>(height));
    return {inX * frameWidth / width, inY * frameHeight / height};
}
