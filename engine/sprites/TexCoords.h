#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <array>

namespace eng {

class Texture2D;

// Texture coordinates of a pixel rectangle (origin top-left, size before rotation) for
// the corners bottom-left, bottom-right, top-left, top-right, clamped to [0, 1].
// A rotated region is stored turned 90 degrees clockwise in the sheet.
std::array<Vec2, 4> texCoordsForRect(const Texture2D& texture, const Rect& rect, bool rotated,
                                     bool flipX = false, bool flipY = false);

} // namespace eng
