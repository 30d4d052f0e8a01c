#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace eng::sdl {

// What the window's events turn into. The defaults hand input to the engine's event
// dispatcher; the program overrides them to put its own overlays first.
class WindowListener {
public:
    // clang-format off
    enum class TouchPhase { Began, Moved, Ended };
    enum class Key { Back, Confirm };
    // clang-format on
    // A keyboard key by its name as the key name table spells it ("Left", "A", "Return",
    // "F11"); auto-repeats come with `repeat` set.
    struct KeyEvent {
        std::string name;
        bool down = true;
        bool repeat = false;
        bool alt = false;
    };

    virtual ~WindowListener() = default;

    // `point` is in design points.
    virtual void onTouch(TouchPhase phase, int id, const Vec2& point);
    virtual void onKey(Key key);
    // The default turns Escape, Backspace and the Back key into Back, Return and Y into
    // Confirm, on the first press.
    virtual void onKeyEvent(const KeyEvent& key);
    // The active game pad's buttons ("a", "start", "dpup"...) and sticks ("leftx",
    // "lefty", from -1 to 1, y down) by their mapping names.
    virtual void onPadButton(const std::string& /*button*/, bool /*down*/) {}
    virtual void onPadAxis(const std::string& /*axis*/, float /*value*/) {}
    // A pad was connected or its last one went away.
    virtual void onPadsChanged(int /*connected*/) {}
    // The mouse moved or clicked, with or without a button held.
    virtual void onPointerMoved() {}
    virtual void onBackground() {}
    virtual void onForeground() {}
    virtual void onQuit() {}
};

} // namespace eng::sdl
