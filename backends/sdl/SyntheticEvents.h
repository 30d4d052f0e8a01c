#pragma once

#include <string>

namespace eng::sdl {

// Puts made-up window events in SDL's queue, as the window system would: for tests and
// scripted runs that drive a real window. Coordinates are window pixels.
enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Close };

void pushMouseButton(int x, int y, bool down, int button = 1);
void pushMouseMotion(int x, int y, bool leftHeld);
// `back` is Escape; otherwise Enter.
void pushKey(bool back);
// A key by its name ("Left", "J", "F11"), with Alt held or not.
void pushKeyNamed(const std::string& name, bool down, bool alt = false);
void pushWindowChange(WindowChange change);
void pushQuit();

} // namespace eng::sdl
