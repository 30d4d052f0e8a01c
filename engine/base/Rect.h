/*
 * Answers edge, containment, overlap and union questions from a stored corner and size; no derived
 * value is kept, so both members can be changed freely.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace eng {

// Axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    // Expected to be non-negative: with a negative width the maximum lies left of the minimum and
    // containsPoint() is false for every point.
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Rules out the ways to lie apart. The comparisons are strict, so x spans of 0 to 10 and
        // 10 to 20 still meet.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    constexpr Rect unionWith(const Rect& r) const
    {
        const float x0 = std::min(getMinX(), r.getMinX());
        const float y0 = std::min(getMinY(), r.getMinY());
        const float x1 = std::max(getMaxX(), r.getMaxX());
        const float y1 = std::max(getMaxY(), r.getMaxY());
        // Corners turn back into a size: (0, 0, 10, 10) with (20, 5, 10, 10) gives (0, 0, 30, 15).
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const = default;
};

} // namespace eng
