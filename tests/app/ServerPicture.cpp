/*
 * Reads a window's size and chosen pixels straight from the X server, through the native handle
 * that SDL gives out. A build without X11 support gives an empty result.
 */
#include "tests/app/ServerPicture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(TANK_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace app_test {

std::optional<ServerPicture> serverPicture(SDL_Window* window, const std::vector<std::pair<float, float>>& points)
{
#if defined(TANK_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL fills the structure only if the caller has stored its version there first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    Display* display = info.info.x11.display;
    // Waits until the server has handled the requests already sent, so the picture includes them.
    XSync(display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    ServerPicture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(picture.width),
                              static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    for (const auto& [fx, fy] : points) {
        // The fraction is cut down to a whole pixel: 0.5 of 800 is column 400. A fraction of 1
        // would lie one past the last column.
        const int x = static_cast<int>(fx * static_cast<float>(picture.width));
        const int y = static_cast<int>(fy * static_cast<float>(picture.height));
        picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return picture;
#else
    (void)window;
    (void)points;
    return std::nullopt;
#endif
}

} // namespace app_test
