#pragma once

namespace eng {

// Keys the engine reports. The device's Back key (Escape or Backspace on a desktop) is Back.
// A desktop's keyboard or game pad arrives as these after its bindings: Enter confirms,
// the arrows move, Pause and the three numbered actions are the game's own buttons.
// New keys go at the end: recordings store the numbers.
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
    Pause,
    Action1,
    Action2,
    Action3,
    Mute,   // sound and music together
    PageUp, // a list's page, in menus
    PageDown,
};

} // namespace eng
