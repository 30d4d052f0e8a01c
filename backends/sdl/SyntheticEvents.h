#pragma once

namespace eng::sdl {

// Puts made-up window events in SDL's queue, as the window system would: for tests and
// scripted runs that drive a real window. Coordinates are window pixels.
enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Close };

void pushMouseButton(int x, int y, bool down, int button = 1);
void pushMouseMotion(int x, int y, bool leftHeld);
// `back` is Escape; otherwise Enter.
void pushKey(bool back);
void pushWindowChange(WindowChange change);
void pushQuit();

} // namespace eng::sdl
