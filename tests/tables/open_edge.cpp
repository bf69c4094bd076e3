#include "tables/open_edge.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tables/png_pixels.h"

namespace {

// A drawn pixel darker than what lies deeper in by this much (luminance, 0
// to 1) is a line; a fill blending into the paper stays well within it.
constexpr double kDarker = 0.06;
// As dark as the outline's ink (its luminance is about 0.15).
constexpr double kOutlineInk = 0.24;
// How far in (pixels along a row or column) a line over the edge begins.
constexpr size_t kLineStart = 2;
// The card's rim and its rounded corners are kept out of the count.
constexpr int kCardInsetX = 22;
constexpr int kCardInsetY = 18;

struct Colour {
    double r = 0, g = 0, b = 0;
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

// The picture seen over its paper: colours un-premultiplied and laid over
// the paper colour, and which pixels are paper.
struct Seen {
    int width = 0;
    int height = 0;
    std::vector<Colour> colour;
    std::vector<char> paper;
    bool isPaper(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height || paper[y * width + x]; }
    const Colour& at(int x, int y) const { return colour[y * width + x]; }
};

Colour over(uint32_t argb, const Colour& paper) {
    const double a = (argb >> 24) / 255.0;
    // Cairo keeps colours premultiplied by alpha.
    return {((argb >> 16) & 0xff) / 255.0 + (1 - a) * paper.r, ((argb >> 8) & 0xff) / 255.0 + (1 - a) * paper.g,
            (argb & 0xff) / 255.0 + (1 - a) * paper.b};
}

// Walks from the paper at (x, y) inwards by (dx, dy). Closed when a line
// starts right at the paper: one of the first pixels is as dark as the
// outline's ink, or darker than a pixel after it (a lighter edge over a
// fill). A fill that runs from the paper a pixel or two before any line
// is open, as is a thin fill whose far side is the paper again.
bool lineInwards(const Seen& seen, int x, int y, int dx, int dy, int depth) {
    std::vector<double> walk;
    for (int i = 0; i <= depth; ++i) {
        const int px = x + i * dx;
        const int py = y + i * dy;
        if (seen.isPaper(px, py)) break;
        walk.push_back(seen.at(px, py).luminance());
    }
    for (size_t i = 0; i < walk.size() && i <= kLineStart; ++i) {
        if (walk[i] < kOutlineInk) return true;
        for (size_t j = i + 1; j < walk.size(); ++j) {
            if (walk[j] > walk[i] + kDarker) return true;
        }
    }
    return false;
}

OpenEdge measure(const Seen& seen, int x0, int y0, int x1, int y1, double lineWidth) {
    const int depth = static_cast<int>(std::ceil(lineWidth)) + 3;
    constexpr std::array<std::array<int, 2>, 4> kSides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    OpenEdge result;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen.isPaper(x, y)) continue;
            bool edge = false;
            bool closed = false;
            for (const auto& side : kSides) {
                if (!seen.isPaper(x + side[0], y + side[1])) continue;
                edge = true;
                closed = closed || lineInwards(seen, x, y, -side[0], -side[1], depth);
            }
            if (!edge) continue;
            ++result.edgePixels;
            if (!closed) {
                if (result.openPixels == 0) {
                    result.firstOpenX = x;
                    result.firstOpenY = y;
                }
                ++result.openPixels;
            }
        }
    }
    return result;
}

}  // namespace

bool measureCard(const std::string& pngPath, double lineWidth, OpenEdge& result) {
    std::vector<uint32_t> pixels;
    Seen seen;
    if (!readPngPixels(pngPath, pixels, seen.width, seen.height)) return false;
    const Colour paper = over(pixels[static_cast<size_t>(kCardInsetY) * seen.width + seen.width / 2], {});
    seen.colour.resize(pixels.size());
    seen.paper.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        seen.colour[i] = over(pixels[i], paper);
        const Colour& c = seen.colour[i];
        // Close to the face: a white fill stays apart from the cream paper.
        seen.paper[i] = std::hypot(c.r - paper.r, c.g - paper.g, c.b - paper.b) < 0.045;
    }
    result = measure(seen, kCardInsetX, kCardInsetY, seen.width - kCardInsetX, seen.height - kCardInsetY, lineWidth);
    return true;
}

bool measureRacePicture(const std::string& pngPath, double lineWidth, OpenEdge& result) {
    std::vector<uint32_t> pixels;
    Seen seen;
    if (!readPngPixels(pngPath, pixels, seen.width, seen.height)) return false;
    // The race's sheet is a warm white, as the cards are.
    const Colour paper{1.0, 0.98, 0.93};
    seen.colour.resize(pixels.size());
    seen.paper.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        seen.colour[i] = over(pixels[i], paper);
        seen.paper[i] = (pixels[i] >> 24) < 128;
    }
    result = measure(seen, 0, 0, seen.width, seen.height, lineWidth);
    return true;
}
