/*
 * Inverts transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace eng {

AffineTransform AffineTransform::inverse() const
{
    const float det = a * d - b * c;
    // A transform that flattens an axis has no inverse; identity avoids dividing by zero.
    if (det == 0.0f) {
        return identity();
    }
    // Scale 2 with tx 10 gives det 4 and k 0.25, hence scale 0.5 and tx -5.
    const float k = 1.0f / det;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // Rotation can make any corner the extreme one, so all four are compared.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
