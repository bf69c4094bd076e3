// Every picker card draws its outline at one weight, whatever the size of
// its picture: a small picture blown up to fill its card or a long one
// shrunk into it shows lines as thick as the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/lesson_step_table.h"
#include "tables/picture_lines.h"
#include "tables/png_pixels.h"

namespace {

// Cards are drawn wide along x by 1 / 0.85 for the picker's squeeze.
constexpr double kPickerSqueeze = 0.85;
// The card's coloured rim is no outline.
constexpr int kRimX = 22;
constexpr int kRimY = 18;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// A card's pixels as colours.
class Card {
public:
    explicit Card(const std::string& path) {
        std::vector<uint32_t> argb;
        if (!readPngPixels(path, argb, width_, height_)) return;
        pixels_.reserve(argb.size());
        // The ink and the paper are opaque; the blends between them too.
        for (const uint32_t p : argb) pixels_.push_back({((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0});
    }
    bool inside(int x, int y) const { return x >= kRimX && y >= kRimY && x < width_ - kRimX && y < height_ - kRimY; }
    const Rgb& at(int x, int y) const { return pixels_[y * width_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The colour the picture generator draws outlines in.
constexpr Rgb kOutline{0.16, 0.14, 0.24};

bool isInk(const Rgb& c) {
    return std::abs(c.r - kOutline.r) < 0.08 && std::abs(c.g - kOutline.g) < 0.08 && std::abs(c.b - kOutline.b) < 0.08;
}

// How much of a pixel the ink covers, against the colour beyond it.
double cover(const Rgb& pixel, const Rgb& beyond) {
    const Rgb d{kOutline.r - beyond.r, kOutline.g - beyond.g, kOutline.b - beyond.b};
    const double length = d.r * d.r + d.g * d.g + d.b * d.b;
    if (length < 1e-6) return 1;
    const double t = ((pixel.r - beyond.r) * d.r + (pixel.g - beyond.g) * d.g + (pixel.b - beyond.b) * d.b) / length;
    return std::clamp(t, 0.0, 1.0);
}

// The width of ink along a line through (x, y) by (dx, dy): the whole ink
// pixels, and the part of each blended pixel at either end.
double runThrough(const Card& card, int x, int y, int dx, int dy) {
    double run = 1;
    for (int sign : {1, -1}) {
        int px = x + sign * dx, py = y + sign * dy;
        while (card.inside(px, py) && isInk(card.at(px, py))) {
            run += 1;
            px += sign * dx;
            py += sign * dy;
        }
        const int bx = px + sign * dx, by = py + sign * dy;
        if (card.inside(px, py) && card.inside(bx, by)) run += cover(card.at(px, py), card.at(bx, by));
    }
    // In picker pixels, the card being shown at 0.85 along x.
    return run * std::hypot(dx * kPickerSqueeze, dy);
}

// The line weight a card shows, in picker pixels: through each pixel of
// ink, the shortest of its runs across, down and on the two diagonals
// (within 8 % of the line's width, however the line runs); the median.
double shownWeight(const Card& card) {
    constexpr std::array<std::array<int, 2>, 4> kWays{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};
    std::vector<double> weights;
    for (int y = kRimY; y < card.height() - kRimY; ++y) {
        for (int x = kRimX; x < card.width() - kRimX; ++x) {
            if (!isInk(card.at(x, y))) continue;
            double shortest = 1e9;
            for (const auto& way : kWays) shortest = std::min(shortest, runThrough(card, x, y, way[0], way[1]));
            weights.push_back(shortest);
        }
    }
    if (weights.empty()) return 0;
    std::nth_element(weights.begin(), weights.begin() + weights.size() / 2, weights.end());
    return weights[weights.size() / 2];
}

TEST(OutlineWeight, TheSameOnEveryCard) {
    std::vector<double> weights;
    for (int k = 1; k <= kLessonPictureCount; ++k) {
        weights.push_back(shownWeight(Card(pictureAssetsDir() + "/level_screen_" + std::to_string(k) + ".png")));
        ASSERT_GT(weights.back(), 0) << "card " << k;
    }
    std::vector<double> sorted = weights;
    std::sort(sorted.begin(), sorted.end());
    const double usual = sorted[sorted.size() / 2];
    for (int k = 1; k <= kLessonPictureCount; ++k) {
        std::printf("card %2d outline %.2f px\n", k, weights[static_cast<size_t>(k - 1)]);
        EXPECT_NEAR(weights[static_cast<size_t>(k - 1)], usual, 0.08 * usual) << "card " << k << " of "
                                                                              << lessonStepRow(k)->smallFormat;
    }
}

}  // namespace
