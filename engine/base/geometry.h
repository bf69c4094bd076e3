/*
 * Small value types for points, sizes, rectangles, colours and 2D transforms, computed inline
 * without shared state. Affine keeps doubles so that chained products lose little precision, and
 * narrows to float only when it is applied to a point.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares exactly, with no tolerance, so values reached by different arithmetic may differ.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle, origin at its lower-left corner. Containment and
// intersection include the edges: rectangles that share only an edge meet.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Expects a width and height of at least zero; with a negative one the upper edge lies below
    // the lower and no point is inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        // Looks for a gap on either axis and negates the result. Spans 0 to 10 and 10 to 20 meet,
        // since 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Starts out white, whereas Color4B and Color4F start with every component at zero.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

// 2D affine transform, column vectors: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // The defaults form the identity, which identity() and the fallback in inverted() rely on.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    // this applied after other: (this * other)(p) = this(other(p)).
    Affine operator*(const Affine& o) const {
        // Order matters. With T moving x by 10 and S doubling it, (T * S) takes 3 to 16, while (S
        // * T) takes it to 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
    Affine inverted() const {
        double det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of zero, has no inverse; the
        // identity is returned and the caller gets no sign of it.
        if (det == 0) return {};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one sent through the inverted linear part and negated.
        // Doubling x and adding 10 inverts to halving and subtracting 5, which takes 16 back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect applyToRect(const Rect& r) const;
};

// Returns the upright box around the four moved corners, which is larger than the shape itself
// when the rotation is not a multiple of a quarter turn. A quarter turn with b = 1 and c = -1
// takes a 4 by 2 rectangle at the origin to x -2 to 0 and y 0 to 4.
inline Rect Affine::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
    for (const Vec2& q : p) {
        minx = std::fmin(minx, q.x);
        maxx = std::fmax(maxx, q.x);
        miny = std::fmin(miny, q.y);
        maxy = std::fmax(maxy, q.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

}  // namespace engine
