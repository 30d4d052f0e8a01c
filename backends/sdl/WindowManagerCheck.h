#pragma once

struct SDL_Window;

namespace eng::sdl {

// Whether something manages the window's size and place on its display. Asking for
// fullscreen goes through the window manager; without one (a bare X server, a kiosk)
// SDL reports the new size while the window keeps its old one, so the window then makes
// itself borderless and the display's size instead. True where it cannot tell (not X11).
bool hasWindowManager(SDL_Window* window);

} // namespace eng::sdl
