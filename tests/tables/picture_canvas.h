#pragma once

#include <cairo.h>

#include <string>
#include <vector>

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

    struct Spot {
        double x;
        double y;
    };
    // Design-space centres of the pixels covered at least minAlpha / 255.
    std::vector<Spot> inkPixels(int minAlpha) const;

    // Design-space centres of the opaque pixels within `tolerance` of the
    // colour (red, green, blue), each 0 to 255.
    std::vector<Spot> pixelsOfColour(int red, int green, int blue, int tolerance) const;

    // Whether the pixel under design point (x, y) is fully opaque and light,
    // as the writing face of a board is (its dark rim and shadow are not).
    bool isLightAndOpaque(double x, double y) const;

private:
    cairo_surface_t* surface_;
};
