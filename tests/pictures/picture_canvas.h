#pragma once

#include <cairo.h>

#include <string>

// A 1024 x 768 design-space screen on which PNGs are placed the way the
// engine places a sprite: centred at a design point (origin lower left),
// scaled along the picture's own axes, turned clockwise by a rotation.
class PictureCanvas {
public:
    PictureCanvas();
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    // False when the PNG cannot be read.
    bool place(const std::string& pngPath, double x, double y, double scaleX, double scaleY,
               double rotationDegrees = 0);

    // Distance in design units from (x, y) to the centre of the nearest
    // pixel that is at least half covered, searched up to `reach`; a value
    // above `reach` when there is none that close.
    double distanceToInk(double x, double y, double reach) const;

private:
    cairo_surface_t* surface_;
};
