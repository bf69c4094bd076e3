#pragma once

#include <string>

// How much of a coloured picture's silhouette is a fill meeting the paper
// with no line along it. The silhouette's edge is every drawn pixel beside
// the paper; it is closed where, walking inwards from the paper across the
// width of a line, the colour turns darker than what lies beyond it (a line
// of the outline or a darker edge over a fill), and open where it runs
// straight from the paper into the fill's own colour.
struct OpenEdge {
    int edgePixels = 0;
    int openPixels = 0;
    double share() const { return edgePixels ? static_cast<double>(openPixels) / edgePixels : 0.0; }
    // Where the first open pixel was found (image pixels, y down), or -1.
    int firstOpenX = -1;
    int firstOpenY = -1;
};

// A picker card: the paper is its face, read from the top of the card, and
// only the inside of its coloured rim is looked at. `lineWidth` is the
// widest the outline comes out, in pixels.
bool measureCard(const std::string& pngPath, double lineWidth, OpenEdge& result);

// A race picture: the paper is what shows through its transparent pixels.
bool measureRacePicture(const std::string& pngPath, double lineWidth, OpenEdge& result);
