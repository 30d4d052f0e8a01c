/*
 * Works out one scale and offset per axis at construction, then uses them to convert points both
 * ways, flipping y because the two origins lie at opposite ends.
 */
#include "backends/sdl/ViewMapping.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace eng::sdl {

ViewMapping::ViewMapping(float outputWidth, float outputHeight, ScaleMode mode)
{
    // A zero-sized window (minimised on some systems) must not divide by zero.
    const float w = std::max(outputWidth, 1.0f);
    const float h = std::max(outputHeight, 1.0f);
    _scaleX = w / Director::kDesignWidth;
    _scaleY = h / Director::kDesignHeight;
    if (mode == ScaleMode::Fit) {
        // The smaller scale fits both axes: a 1000 x 480 output gives min(1.25, 1) = 1 and an x
        // offset of (1000 - 800) / 2 = 100.
        const float scale = std::min(_scaleX, _scaleY);
        _scaleX = scale;
        _scaleY = scale;
        _offsetX = (w - Director::kDesignWidth * scale) / 2.0f;
        _offsetY = (h - Director::kDesignHeight * scale) / 2.0f;
    }
}

Vec2 ViewMapping::windowToDesign(float x, float y) const
{
    return {(x - _offsetX) / _scaleX, Director::kDesignHeight - (y - _offsetY) / _scaleY};
}

Vec2 ViewMapping::designToWindow(const Vec2& design) const
{
    return {_offsetX + design.x * _scaleX, _offsetY + (Director::kDesignHeight - design.y) * _scaleY};
}

} // namespace eng::sdl
