#pragma once

namespace eng {
class ApplicationDelegate;
namespace sdl {
class SdlWindow;
}
} // namespace eng

namespace app {

class LateMusic;

// What the page (app/web/page.js) tells the running game, through the exported calls in
// PageEvents.cpp: the page hidden or shown, the player's input held while the rest of the
// game downloads, the music arrived.
namespace page {

// From the launch on, the page's calls reach these.
void attach(eng::ApplicationDelegate& delegate, LateMusic& music, eng::sdl::SdlWindow& window);
// Before each frame: while the page holds input, the player's queued input is dropped.
void dropInputWhileHeld();

} // namespace page

} // namespace app
