/*
 * Divides a pixel rectangle's edges by the texture's size, then orders the four corners for a
 * turned region and swaps them for mirroring.
 */
#include "engine/sprites/TexCoords.h"

#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <utility>

namespace eng {

std::array<Vec2, 4> texCoordsForRect(const Texture2D& texture, const Rect& rect, bool rotated, bool flipX,
                                     bool flipY)
{
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    auto uv = [tw, th](float x, float y) {
        return Vec2(std::clamp(x / tw, 0.0f, 1.0f), std::clamp(y / th, 0.0f, 1.0f));
    };
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    std::array<Vec2, 4> c;
    // In the sheet the sides change places: a 30 x 10 picture covers 10 pixels across and 30 down.
    if (rotated) {
        // Turned clockwise: the picture's left edge lies along the region's top.
        c = {uv(x, y), uv(x, y + w), uv(x + h, y), uv(x + h, y + w)};
    } else {
        c = {uv(x, y + h), uv(x + w, y + h), uv(x, y), uv(x + w, y)};
    }
    // The corners are already in picture order, so a flip mirrors the picture as seen, turned or
    // not.
    if (flipX) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    if (flipY) {
        std::swap(c[0], c[2]);
        std::swap(c[1], c[3]);
    }
    return c;
}

} // namespace eng
