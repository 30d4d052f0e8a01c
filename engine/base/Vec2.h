/*
 * Does 2D float arithmetic on plain values: the binary operators return a new vector, while the
 * compound assignments change their left operand in place. Length, distance and normalizing share
 * one square root path, and the angle goes through math::atan2 rather than the C library.
 */
#pragma once

#include "engine/base/StableMath.h"

#include <cmath>

namespace eng {

// A point or a vector in design points (origin bottom-left, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // clang-format off
    constexpr Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // clang-format on
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the root, so compare it with a squared radius: (3, 4) gives 25, within radius 6
    // because 25 < 36.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 getNormalized() const
    {
        const float len = length();
        // A zero length fails the test and yields (0, 0) instead of dividing by zero; (3, 4)
        // becomes (0.6, 0.8).
        return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
    }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return math::atan2(y, x); }

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
};

// Forwards to the member operator, so both operand orders give the same result.
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

} // namespace eng
