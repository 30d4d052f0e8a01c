#pragma once

#include "engine/base/Vec2.h"

namespace eng::sdl {

// How the 800 x 480 design area fills the output: stretched on each axis on its own, or
// as large as fits in its own shape, centred between bars.
enum class ScaleMode { Stretch,
                       Fit };

// The mapping between output pixels (origin top-left, y down) and the design area
// (origin bottom-left, y up) for an output of the given size.
class ViewMapping {
public:
    ViewMapping(float outputWidth, float outputHeight, ScaleMode mode = ScaleMode::Stretch);

    Vec2 windowToDesign(float x, float y) const;
    Vec2 designToWindow(const Vec2& design) const;

    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    // Where the design area's top-left corner lands; zero when stretched.
    float offsetX() const { return _offsetX; }
    float offsetY() const { return _offsetY; }

private:
    float _scaleX;
    float _scaleY;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
};

} // namespace eng::sdl
