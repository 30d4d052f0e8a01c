#include "backends/sdl/SoftwareCanvas.h"

#include <SDL.h>

#include <cstdio>

namespace eng::sdl {

static_assert(SoftwareCanvas::kPixelFormat == SDL_PIXELFORMAT_RGB888);

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
    // The pixel layout a window's surface has (XRGB), so SDL takes the same blitters.
    canvas->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SoftwareCanvas::kPixelFormat);
    if (canvas->_surface == nullptr) {
        std::fprintf(stderr, "canvas %dx%d: %s\n", width, height, SDL_GetError());
        return nullptr;
    }
    canvas->_sdlRenderer = SDL_CreateSoftwareRenderer(canvas->_surface);
    if (canvas->_sdlRenderer == nullptr) {
        std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    canvas->_renderer = std::make_unique<SdlRenderer>(canvas->_sdlRenderer, false);
    canvas->_width = width;
    canvas->_height = height;
    return canvas;
}

SoftwareCanvas::~SoftwareCanvas()
{
    // Textures go before the renderer that made them, the renderer before its surface.
    _renderer.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
}

} // namespace eng::sdl
