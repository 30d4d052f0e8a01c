#pragma once

namespace eng {

// Keys the engine reports. The device's Back key (Escape or Backspace on a desktop) is Back.
enum class KeyCode {
    None,
    Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
};

} // namespace eng
