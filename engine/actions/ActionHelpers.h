#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// clone() and reverse() hand back a plain Ptr<Action>; composites need their children
// back at the type they hold.
template <typename T>
Ptr<T> cloneAs(const T& action)
{
    return dynamicPtrCast<T>(action.clone());
}

template <typename T>
Ptr<T> reverseAs(const T& action)
{
    return dynamicPtrCast<T>(action.reverse());
}

// An action's stop() clears its target. A composite checks this after each child runs:
// a child's callback may have stopped the whole tree (for example by removing the node).
inline bool wasStopped(const Action& action) { return action.getTarget() == nullptr; }

// From a to b; exactly b when t is 1, whatever the rounding of (b - a).
inline float lerpExact(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vec2 lerpExact(const Vec2& a, const Vec2& b, float t)
{
    return {lerpExact(a.x, b.x, t), lerpExact(a.y, b.y, t)};
}

} // namespace eng
