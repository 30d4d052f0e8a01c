/*
 * Maintains the clip stack: each push stores its rectangle already cut by the one below, so the
 * top entry alone is the clip in force.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>

namespace eng {

namespace {

// A rectangle given with a negative size is taken as empty, not mirrored.
Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMinX() + std::max(a.size.width, 0.0f), b.getMinX() + std::max(b.size.width, 0.0f));
    const float y1 = std::min(a.getMinY() + std::max(a.size.height, 0.0f), b.getMinY() + std::max(b.size.height, 0.0f));
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace

void Renderer::pushClip(const Rect& rect)
{
    // On an empty stack the rectangle meets itself, which still turns negative sizes into zero.
    _clips.push_back(intersection(rect, _clips.empty() ? rect : _clips.back()));
    clipChanged(_clips.back());
}

void Renderer::popClip()
{
    if (_clips.empty()) {
        return;
    }
    _clips.pop_back();
    // After the last pop this passes nullopt.
    clipChanged(currentClip());
}

} // namespace eng
