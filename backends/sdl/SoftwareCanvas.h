#pragma once

#include "backends/sdl/SdlRenderer.h"

#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace eng::sdl {

// An off-screen picture drawn by SDL's software renderer: needs no display and no video
// subsystem, and gives the same pixels a window of that size would show.
class SoftwareCanvas {
public:
    // Null when the size is not positive or SDL cannot make the surface.
    static std::unique_ptr<SoftwareCanvas> create(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // SDL_PIXELFORMAT_RGB888, as SDL makes a window's surface.
    static constexpr std::uint32_t kPixelFormat = 0x16161804u;

    SdlRenderer& renderer() { return *_renderer; }
    RgbaImage readPixels() const { return _renderer->readPixels(); }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    SoftwareCanvas() = default;

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    int _width = 0;
    int _height = 0;
};

} // namespace eng::sdl
