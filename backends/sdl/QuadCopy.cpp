#include "backends/sdl/QuadCopy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::sdl {

namespace {

// Output pixels and texels closer than this are taken as the same.
constexpr float kNear = 1e-2f;
// Turns closer to upright than this (degrees) are drawn upright.
constexpr double kUprightDegrees = 1e-3;

bool near(float a, float b) { return std::abs(a - b) < kNear; }
bool near(const Vec2& a, const Vec2& b) { return near(a.x, b.x) && near(a.y, b.y); }
bool whole(float x) { return near(x, std::round(x)); }

bool sameColor(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The fourth corner where a parallelogram puts it.
bool parallelogram(const std::array<Vec2, 4>& p) { return near(p[3], p[1] + p[2] - p[0]); }

// Left, top, width, height of the corners' bounds, edges at the nearest pixel: a triangle
// covers the pixels whose centres lie inside it.
std::array<float, 4> roundedBounds(const std::array<Vec2, 4>& p)
{
    const auto [minX, maxX] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
    const auto [minY, maxY] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    const float x0 = std::round(minX);
    const float y0 = std::round(minY);
    return {x0, y0, std::round(maxX) - x0, std::round(maxY) - y0};
}

} // namespace

std::optional<QuadCopy> QuadCopy::plan(const std::array<Vec2, 4>& corners, std::span<const Vertex, 4> quad,
                                       const std::array<int, 2>& texels)
{
    for (const Vertex& v : quad) {
        if (!sameColor(v.color, quad[0].color)) {
            return std::nullopt;
        }
    }
    if (!parallelogram(corners)) {
        return std::nullopt;
    }
    const Vec2 e1 = corners[1] - corners[0];
    const Vec2 e2 = corners[2] - corners[0];
    const bool upright = (near(e1.y, 0.0f) && near(e2.x, 0.0f)) || (near(e1.x, 0.0f) && near(e2.y, 0.0f));
    QuadCopy copy;
    copy.color = quad[0].color;
    if (texels[0] <= 0 || texels[1] <= 0) {
        if (!upright) {
            return std::nullopt;
        }
        copy.kind = Kind::Fill;
        copy.target = roundedBounds(corners);
        return copy;
    }

    const float tw = static_cast<float>(texels[0]);
    const float th = static_cast<float>(texels[1]);
    std::array<Vec2, 4> t;
    for (std::size_t i = 0; i < 4; ++i) {
        t[i] = {quad[i].texCoord.x * tw, quad[i].texCoord.y * th};
    }
    if (!parallelogram(t)) {
        return std::nullopt;
    }
    const Vec2 d1 = t[1] - t[0];
    const Vec2 d2 = t[2] - t[0];
    // Screen steps for one texel to the right (x) and one down (y) in the picture.
    Vec2 x;
    Vec2 y;
    if (near(d1.y, 0.0f) && near(d2.x, 0.0f) && !near(d1.x, 0.0f) && !near(d2.y, 0.0f)) {
        x = e1 * (1.0f / d1.x);
        y = e2 * (1.0f / d2.y);
    } else {
        // Frames stored turned in their sheet stay triangles: their copies did not match.
        return std::nullopt;
    }
    const float xLength = x.length();
    const float yLength = y.length();
    if (xLength <= 0.0f || yLength <= 0.0f || std::abs(x.x * y.x + x.y * y.y) > 1e-3f * xLength * yLength) {
        return std::nullopt;
    }

    // The source must be whole texels inside the picture, as atlas frames are.
    const auto [u0, u1] = std::minmax({t[0].x, t[1].x, t[2].x, t[3].x});
    const auto [v0, v1] = std::minmax({t[0].y, t[1].y, t[2].y, t[3].y});
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1) || u0 < -kNear || v0 < -kNear || u1 > tw + kNear ||
        v1 > th + kNear || u1 - u0 < 1.0f || v1 - v0 < 1.0f) {
        return std::nullopt;
    }
    copy.source = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                   static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};

    // Turning keeps the picture's handedness; a mirrored one is flipped across first.
    const bool mirrored = x.x * y.y - x.y * y.x < 0.0f;
    const Vec2 right = mirrored ? x * -1.0f : x;
    double angle = std::atan2(static_cast<double>(right.y), static_cast<double>(right.x)) * 180.0 / std::numbers::pi;
    copy.flipX = mirrored;
    if (std::abs(std::abs(angle) - 180.0) < kUprightDegrees) {
        // Half a turn is both flips.
        copy.flipX = !copy.flipX;
        copy.flipY = true;
        angle = 0.0;
    }
    if (std::abs(angle) < kUprightDegrees) {
        copy.kind = Kind::Copy;
        copy.target = roundedBounds(corners);
        return copy;
    }
    copy.kind = Kind::Turn;
    copy.angle = angle;
    // SDL cuts the target to whole pixels (a width of 55.999 would lose a column), so it is
    // given whole: the size rounded, the corner placed to keep the centre.
    const float w = std::max(1.0f, std::round(xLength * static_cast<float>(copy.source[2])));
    const float h = std::max(1.0f, std::round(yLength * static_cast<float>(copy.source[3])));
    // SDL's rotation leaves out a column and a row along the edge of what it turns (a column
    // on the other side when flipped): one more of each is given, and the centre moved half a
    // pixel along the turned axes to match (measured against the triangles).
    const double radians = angle * std::numbers::pi / 180.0;
    const Vec2 along(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
    const Vec2 across(-along.y, along.x);
    const Vec2 centre = (corners[0] + corners[3]) * 0.5f - (copy.flipX ? -along : along) * 0.5f - across * 0.5f;
    copy.target = {std::round(centre.x - (w + 1.0f) * 0.5f), std::round(centre.y - (h + 1.0f) * 0.5f), w + 1.0f, h + 1.0f};
    return copy;
}

} // namespace eng::sdl
