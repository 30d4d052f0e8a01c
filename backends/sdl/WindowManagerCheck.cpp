/*
 * Looks for the mark a window manager leaves on the X11 root window. Builds without X11 support
 * answer true without looking.
 */
#include "backends/sdl/WindowManagerCheck.h"

#include <SDL.h>

#if defined(TANK_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng::sdl {

bool hasWindowManager(SDL_Window* window)
{
#if defined(TANK_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL reads the version in this struct to know its layout, so it is set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A window manager that follows the desktop conventions names its own window on the root.
    Display* display = info.info.x11.display;
    // With True the atom is looked up, not created; None means no client of this server has ever
    // used the name.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    // Success alone is not enough: a missing property also reports it, with a count of 0.
    const bool found = status == Success && data != nullptr && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
#else
    (void)window;
    return true;
#endif
}

} // namespace eng::sdl
