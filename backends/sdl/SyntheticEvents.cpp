/*
 * Builds SDL events by hand and queues them, so an ordinary event loop reads them later in the
 * order they were pushed. Each function fills an event on the stack, and SDL_PushEvent copies it,
 * so nothing has to outlive the call. No state is kept between calls: a caller that wants a whole
 * click, tap or drag pushes the press, the moves and the release itself.
 */
#include "backends/sdl/SyntheticEvents.h"

#include <SDL.h>

namespace eng::sdl {

void pushMouseButton(int x, int y, bool down, int button)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushMouseMotion(int x, int y, bool leftHeld)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// A phase other than 0 or 2 is sent as a move.
void pushFinger(long long finger, float x, float y, int phase, bool withMouseCopy)
{
    SDL_Event e{};
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 2 ? SDL_FINGERUP
                                                      : SDL_FINGERMOTION;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
    if (withMouseCopy) {
        SDL_Event m{};
        m.type = phase == 0 ? SDL_MOUSEBUTTONDOWN : phase == 2 ? SDL_MOUSEBUTTONUP
                                                               : SDL_MOUSEMOTION;
        // The touch mouse id marks this event as an echo of the finger, so a reader that handles
        // fingers directly can skip it.
        m.button.which = SDL_TOUCH_MOUSEID;
        m.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&m);
    }
}

// Queues the press alone; no key-up follows.
void pushKey(bool back)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = back ? SDLK_ESCAPE : SDLK_RETURN;
    SDL_PushEvent(&e);
}

void pushKeyNamed(const std::string& name, bool down, bool alt)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A name SDL does not know gives SDLK_UNKNOWN, and the event is queued all the same.
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

void pushWindowChange(WindowChange change)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (change) {
    case WindowChange::FocusLost:
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case WindowChange::FocusGained:
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case WindowChange::Minimised:
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case WindowChange::Restored:
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    case WindowChange::Close:
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    }
    SDL_PushEvent(&e);
}

void pushQuit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace eng::sdl
