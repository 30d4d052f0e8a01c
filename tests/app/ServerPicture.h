#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Window;

namespace app_test {

// A window as the X server shows it, not as SDL believes it is: its size and its pixels
// (0xRRGGBB) at points given as fractions of the width and height from the top left.
struct ServerPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Empty when the window is not on an X server (or the build has no X11).
std::optional<ServerPicture> serverPicture(SDL_Window* window, const std::vector<std::pair<float, float>>& points);

} // namespace app_test
