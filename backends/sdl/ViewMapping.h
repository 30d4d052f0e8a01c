#pragma once

#include "engine/base/Vec2.h"

namespace eng::sdl {

// The exact-fit mapping between window pixels (origin top-left, y down) and the
// 800 x 480 design area (origin bottom-left, y up): each axis is stretched on its own.
class ViewMapping {
public:
    ViewMapping(float windowWidth, float windowHeight);

    Vec2 windowToDesign(float x, float y) const;
    Vec2 designToWindow(const Vec2& design) const;

    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }

private:
    float _windowHeight;
    float _scaleX;
    float _scaleY;
};

} // namespace eng::sdl
