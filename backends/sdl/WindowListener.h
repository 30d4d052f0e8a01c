#pragma once

#include "engine/base/Vec2.h"

namespace eng::sdl {

// What the window's events turn into. The defaults hand input to the engine's event
// dispatcher; the program overrides them to put its own overlays first.
class WindowListener {
public:
    enum class TouchPhase { Began, Moved, Ended };
    enum class Key { Back, Confirm };

    virtual ~WindowListener() = default;

    // `point` is in design points.
    virtual void onTouch(TouchPhase phase, int id, const Vec2& point);
    virtual void onKey(Key key);
    virtual void onBackground() {}
    virtual void onForeground() {}
    virtual void onQuit() {}
};

} // namespace eng::sdl
