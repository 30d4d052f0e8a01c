#pragma once

#include <string>

namespace eng::sdl {

// Puts made-up window events in SDL's queue, as the window system would: for tests and
// scripted runs that drive a real window. Coordinates are window pixels.
enum class WindowChange { FocusLost,
                          FocusGained,
                          Minimised,
                          Restored,
                          Close };

void pushMouseButton(int x, int y, bool down, int button = 1);
void pushMouseMotion(int x, int y, bool leftHeld);
// A touch-screen finger at (x, y) in [0, 1] of the window, and the mouse copy SDL makes of
// it when `withMouseCopy`. Phase: 0 down, 1 moved, 2 up.
void pushFinger(long long finger, float x, float y, int phase, bool withMouseCopy = true);
// `back` is Escape; otherwise Enter.
void pushKey(bool back);
// A key by its name ("Left", "J", "F11"), with Alt held or not.
void pushKeyNamed(const std::string& name, bool down, bool alt = false);
void pushWindowChange(WindowChange change);
void pushQuit();

} // namespace eng::sdl
