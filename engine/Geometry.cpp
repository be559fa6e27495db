/*
 * Inverts affine transforms and finds the box around a transformed rectangle.
 */
#include "Geometry.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::inverse() const
{
    const float determinant = a * d - b * c;
    if (determinant == 0) {
        // A node scaled to nothing: every point maps onto its origin.
        return {0, 0, 0, 0, 0, 0};
    }
    // For a scale of 2 with tx 10 and ty 0, the determinant is 4 and k is 0.25, giving a scale of
    // 0.5 and tx -5: x = 30 goes back to 10.
    const float k = 1 / determinant;
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

Rect AffineTransform::applyToRect(const Rect& rect) const
{
    // Under rotation or a negative scale any corner can become the extreme one, so all four are
    // mapped before the smallest and largest are taken.
    const Vec2 corners[4] = {
        apply({rect.getMinX(), rect.getMinY()}),
        apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}),
        apply({rect.getMaxX(), rect.getMaxY()}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
