#include "backends/sdl/ViewMapping.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace eng::sdl {

ViewMapping::ViewMapping(float windowWidth, float windowHeight)
    // A zero-sized window (minimised on some systems) must not divide by zero.
    : _windowHeight(std::max(windowHeight, 1.0f)),
      _scaleX(std::max(windowWidth, 1.0f) / Director::kDesignWidth),
      _scaleY(_windowHeight / Director::kDesignHeight)
{
}

Vec2 ViewMapping::windowToDesign(float x, float y) const
{
    return {x / _scaleX, (_windowHeight - y) / _scaleY};
}

Vec2 ViewMapping::designToWindow(const Vec2& design) const
{
    return {design.x * _scaleX, _windowHeight - design.y * _scaleY};
}

} // namespace eng::sdl
