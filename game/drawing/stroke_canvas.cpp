#include "game/drawing/stroke_canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/render/scaled_copy.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace {

// Sub-pixel places a stamp can land on, each way: a quarter pixel off is
// finer than the eye follows along a rim, and 4 x 4 copies stay small.
constexpr int kPhases = 4;

// The brush as one stamp of it looks, its picture scaled and tinted once and
// shifted by each quarter pixel, so that every stamp of a move is a plain copy
// at a whole pixel instead of a filtered, scaled draw, and still lands where
// the finger was to a quarter pixel. The copies are made as stamps need them.
// A few brushes are kept: the race stamps with two.
struct StampPicture {
    // Held, so that a new picture can never take a forgotten one's address.
    engine::Texture* brushTexture = nullptr;
    engine::Rect brushRect;
    float scaleX = 0, scaleY = 0;
    engine::Color3B colour;
    int width = 0, height = 0;
    std::array<engine::Sprite*, kPhases * kPhases> phases{};

    bool shows(const engine::Sprite* brush) const {
        return brushTexture == brush->texture() && brushRect == brush->textureRect() && scaleX == brush->scaleX() &&
               scaleY == brush->scaleY() && colour == brush->color();
    }
    void forget() {
        engine::releaseIfSet(brushTexture);
        for (engine::Sprite*& phase : phases) engine::releaseIfSet(phase);
    }
    // The copy whose brush centre lies (column, row) quarters right of and
    // below the picture's centre; null when it cannot be made.
    engine::Sprite* phase(int column, int row) {
        engine::Sprite*& kept = phases[static_cast<std::size_t>(row * kPhases + column)];
        if (kept) return kept;
        const engine::Vec2 shift{static_cast<float>(column) / kPhases, static_cast<float>(row) / kPhases};
        engine::Texture* copy =
            engine::makeScaledCopy(brushTexture, brushRect, {scaleX, scaleY}, colour, shift, width, height);
        if (!copy) return nullptr;
        kept = engine::Sprite::createWithTexture(copy);
        copy->release();
        kept->retain();
        return kept;
    }
};

std::array<StampPicture, 4> stampPictures;
std::size_t nextStampPicture = 0;

// An even number of pixels with a pixel to spare on each side, so the centre
// falls on a pixel corner and a shifted brush still fits.
int evenPixels(float extent) { return 2 * (static_cast<int>(std::ceil(std::fabs(extent) / 2)) + 1); }

StampPicture& stampFor(engine::Sprite* brush) {
    for (StampPicture& kept : stampPictures) {
        if (kept.brushTexture && kept.shows(brush)) return kept;
    }
    StampPicture& made = stampPictures[nextStampPicture];
    nextStampPicture = (nextStampPicture + 1) % stampPictures.size();
    made.forget();

    const engine::Size size = brush->contentSize();
    made.brushTexture = brush->texture();
    made.brushTexture->retain();
    made.brushRect = brush->textureRect();
    made.scaleX = brush->scaleX();
    made.scaleY = brush->scaleY();
    made.colour = brush->color();
    made.width = evenPixels(size.width * brush->scaleX());
    made.height = evenPixels(size.height * brush->scaleY());
    return made;
}

// A whole pixel and the quarter past it, for a coordinate in pixels.
struct QuarterPixel {
    int whole = 0;
    int quarter = 0;
};

QuarterPixel quarterPixel(float at) {
    const long quarters = std::lround(at * kPhases);
    const long whole = quarters >= 0 ? quarters / kPhases : -((-quarters + kPhases - 1) / kPhases);
    return {static_cast<int>(whole), static_cast<int>(quarters - whole * kPhases)};
}

// Far beyond any canvas a stamp shows nowhere; its quarters would not fit a long.
constexpr float kFarthestStamp = 1e7f;

}  // namespace

StampSpan stampSpan(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 offset, float d,
                    const engine::Rect& reach) {
    // The part of the line from current (t = 0) to previous (t = 1) inside
    // `reach`, clipped one axis at a time, in doubles that hold far moves.
    double first = 0, last = 1;
    const double from[2] = {static_cast<double>(current.x) + offset.x, static_cast<double>(current.y) + offset.y};
    const double along[2] = {static_cast<double>(previous.x) - current.x,
                             static_cast<double>(previous.y) - current.y};
    const double low[2] = {reach.minX(), reach.minY()};
    const double high[2] = {reach.maxX(), reach.maxY()};
    for (int axis = 0; axis < 2; ++axis) {
        if (along[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return {};
            continue;
        }
        double enter = (low[axis] - from[axis]) / along[axis];
        double leave = (high[axis] - from[axis]) / along[axis];
        if (enter > leave) std::swap(enter, leave);
        first = std::max(first, enter);
        last = std::min(last, leave);
    }
    if (!(first <= last)) return {};
    const double length = d;
    const double highest = std::min(std::floor(length), std::ceil(last * length) + 1);
    const double lowest = std::max(0.0, std::floor(first * length) - 1);
    if (!(lowest <= highest)) return {};
    return {highest, lowest, static_cast<int>(std::min(highest - lowest + 1, static_cast<double>(INT_MAX)))};
}

int stampStroke(engine::RenderTexture* canvas, engine::Sprite* brush, engine::Vec2 current, engine::Vec2 previous,
                 engine::Vec2 offset) {
    // A still finger costs nothing, not even a begin and end of the canvas.
    if (!canvas || !brush || current == previous) return 0;
    StampPicture* stamps = brush->texture() ? &stampFor(brush) : nullptr;
    const engine::BlendFunc blend = brush->blendFunc();
    const uint8_t opacity = brush->opacity();
    // A stamp reaches at most half its picture's size from where it lands; a
    // whole size keeps clear of any rounding. Past that it would show nowhere.
    const float margin = stamps ? static_cast<float>(std::max(stamps->width, stamps->height)) : 0;
    const engine::Rect reach{-margin, -margin, canvas->pixelsWide() + 2 * margin, canvas->pixelsHigh() + 2 * margin};
    bool open = false;
    const int count = forEachStamp(current, previous, offset, reach, [&](float x, float y) {
        brush->setPosition(x, y);
        if (!stamps || !(std::fabs(x) < kFarthestStamp && std::fabs(y) < kFarthestStamp)) return;
        const QuarterPixel column = quarterPixel(x), row = quarterPixel(y);
        // Canvas points run upwards, the copy's pixel rows downwards.
        const int rowsDown = row.quarter == 0 ? 0 : kPhases - row.quarter;
        const int wholeY = row.quarter == 0 ? row.whole : row.whole + 1;
        engine::Sprite* stamp = stamps->phase(column.quarter, rowsDown);
        if (!stamp) return;
        if (!open) {
            canvas->begin();
            open = true;
        }
        stamp->setBlendFunc(blend);
        stamp->setOpacity(opacity);
        stamp->setPosition(static_cast<float>(column.whole), static_cast<float>(wholeY));
        stamp->visit();
    });
    if (open) canvas->end();
    brush->setPosition(stampPosition(current, previous, offset, 0));
    return count;
}
