/*
 * Draws the part of a sprite that a percentage uncovers, as textured triangles. draw() takes the
 * sprite's local quad as a box, builds the visible shape inside it, either a strip or the fan from
 * radialOutline(), and maps each point back to a texture coordinate, so the picture is cut rather
 * than squeezed. The sprite is not drawn itself; it supplies the texture, the corners and a colour
 * to multiply.
 */
#include "engine/progress/ProgressTimer.h"
#include "engine/base/StableMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// The point where a ray from the box centre at clockwise angle `theta` (0 = up) leaves the box.
Vec2 edgePoint(const Rect& box, float theta)
{
    const Vec2 c(box.getMidX(), box.getMidY());
    const float dx = math::sin(theta);
    const float dy = math::cos(theta);
    const float hw = box.size.width * 0.5f;
    const float hh = box.size.height * 0.5f;
    // Distances along the ray to the vertical and the horizontal sides; the nearer is hit first. A
    // component near zero never reaches its sides, hence infinity instead of a division by zero.
    // In a 100 by 60 box at theta 0, tx is infinite and ty is 30: the middle of the top side.
    const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
    const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

Color4B multiply(const Color4B& a, const Color4B& b)
{
    // 255 acts as 1, so white leaves the other colour unchanged.
    auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x * y / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

} // namespace

Ptr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    Ptr<ProgressTimer> timer(new ProgressTimer());
    return timer->initWithSprite(sprite) ? timer : nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) {
        return false;
    }
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    _sprite = sprite;
    // The size is copied once; a later change of the sprite's size needs another setSprite().
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.0f, 100.0f); }

std::vector<Vec2> ProgressTimer::radialOutline(const Rect& box) const
{
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const float sweep = _percentage / 100.0f * kTwoPi;
    const float hw = box.size.width * 0.5f;
    const float hh = box.size.height * 0.5f;
    // Width comes first because the angle is measured from the vertical; a square gives pi/4.
    const float cornerAngle = math::atan2(hw, hh);
    // Corners in clockwise order from 12 o'clock: top-right, bottom-right, bottom-left, top-left.
    const std::array<std::pair<float, Vec2>, 4> corners{{
        {cornerAngle, {box.getMaxX(), box.getMaxY()}},
        {std::numbers::pi_v<float> - cornerAngle, {box.getMaxX(), box.getMinY()}},
        {std::numbers::pi_v<float> + cornerAngle, {box.getMinX(), box.getMinY()}},
        {kTwoPi - cornerAngle, {box.getMinX(), box.getMaxY()}},
    }};
    // Pivot of the fan, then the top middle. A square at 50 percent sweeps pi, passes the corners
    // at pi/4 and 3pi/4 and ends at the bottom middle: five points, three triangles.
    std::vector<Vec2> points{{box.getMidX(), box.getMidY()}, {box.getMidX(), box.getMaxY()}};
    for (const auto& [angle, corner] : corners) {
        // Strict, because edgePoint() supplies the end of the sweep even when that is a corner.
        if (angle < sweep) {
            points.push_back(corner);
        }
    }
    points.push_back(edgePoint(box, sweep));
    if (_reverse) {
        for (Vec2& p : points) {
            // Mirroring about the vertical centre line makes the sweep counter-clockwise, and
            // flips the triangles' winding too.
            p.x = 2.0f * box.getMidX() - p.x;
        }
    }
    return points;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t)
{
    if (!_sprite || !_sprite->getTexture() || _percentage <= 0.0f) {
        return;
    }
    const Quad q = _sprite->getLocalQuad();
    // Spanned from bottom-left to top-right, which assumes a quad with axis-aligned edges.
    const Rect box(q[0].position, Size(q[3].position.x - q[0].position.x, q[3].position.y - q[0].position.y));
    // vertexAt divides by both sizes.
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) {
        return;
    }
    const Color4B color = multiply(Color4B(getDisplayedColor(), getDisplayedOpacity()), q[0].color);
    auto vertexAt = [&](const Vec2& p) {
        const float fx = (p.x - box.getMinX()) / box.size.width;
        const float fy = (p.y - box.getMinY()) / box.size.height;
        // Steps from corner 0 along the bottom and left edges, so flipped or rotated texture
        // regions need no special case.
        const Vec2 uv = q[0].texCoord + (q[1].texCoord - q[0].texCoord) * fx + (q[2].texCoord - q[0].texCoord) * fy;
        return Vertex{t.apply(p), uv, color};
    };

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    if (_type == Type::Bar) {
        const float w = box.size.width * _percentage / 100.0f;
        // At 25 percent of a width of 200 the strip is 50 wide; reversed, it starts 50 short of
        // the right edge.
        const float x0 = _reverse ? box.getMaxX() - w : box.getMinX();
        for (const Vec2& p : {Vec2(x0, box.getMinY()), Vec2(x0 + w, box.getMinY()), Vec2(x0, box.getMaxY()),
                              Vec2(x0 + w, box.getMaxY())}) {
            vertices.push_back(vertexAt(p));
        }
        indices = {0, 1, 2, 2, 1, 3};
    } else {
        for (const Vec2& p : radialOutline(box)) {
            vertices.push_back(vertexAt(p));
        }
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
    }
    renderer.drawGeometry(_sprite->getTexture(), vertices, indices);
}

} // namespace eng
