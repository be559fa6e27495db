/*
 * Plain value types for 2D geometry: points, sizes, boxes and affine transforms. A transform maps
 * points with apply, chains with operator*, and goes the other way through inverse. None of them
 * checks or normalises what it is given.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    // Compares the floats exactly, so equal-looking results of different arithmetic may still
    // differ, and a NaN equals nothing.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}
    constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned box kept as its lowest corner and its extent, which should not be negative: with
// a negative width getMaxX falls below getMinX and containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a touch on the border of a picture hits it.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // Two boxes are apart when one ends before the other begins on either axis. The strict
        // comparisons let a shared edge count: x spans 0 to 10 and 10 to 20 meet.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    // The defaults are the identity, which is why identity() can return an empty initialiser.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The transform that applies `inner` first, then this one.
    constexpr AffineTransform operator*(const AffineTransform& inner) const
    {
        // Order matters: a move by 10 times a scale of 2 sends x = 3 to 16, while the scale times
        // the move sends it to 26. The inner offset passes through the outer a, b, c and d before
        // the outer offset is added.
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,
                b * inner.tx + d * inner.ty + ty};
    }

    AffineTransform inverse() const;

    // The axis-aligned box around `rect` once transformed.
    Rect applyToRect(const Rect& rect) const;
};

} // namespace engine
