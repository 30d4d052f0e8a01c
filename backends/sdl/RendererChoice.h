#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace eng::sdl {

// Picks the SDL renderer of a window. "auto" takes an accelerated renderer only when it
// runs on a real GPU driver: a software OpenGL (no GPU, a virtual display) costs more CPU
// than SDL's own software renderer, which is taken instead. "software" or an SDL driver
// name ("opengl", "opengles2", ...) asks for that one.
class RendererChoice {
public:
    struct Result {
        SDL_Renderer* renderer = nullptr;
        std::string name;  // SDL's driver name, with the GL renderer string for OpenGL
        std::string error; // set when renderer is null
    };

    static Result create(SDL_Window* window, const std::string& wanted);
    // True for the renderer strings of software rasterisers (llvmpipe, softpipe, swrast...).
    static bool isSoftwareGl(const std::string& glRenderer);
};

} // namespace eng::sdl
