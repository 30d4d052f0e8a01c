#include "backends/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eng::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

// The GL_RENDERER string of the window's current context, or "" when it has none.
std::string glRendererString()
{
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL at run time, so this code needs no link to an OpenGL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    const unsigned char* text = getString(kGlRenderer);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string describe(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return "unknown";
    }
    std::string name = info.name;
    // A prefix test: "opengl" and "opengles2" both pass, "direct3d" does not.
    if (name.rfind("opengl", 0) == 0) {
        const std::string gl = glRendererString();
        if (!gl.empty()) {
            name += " (" + gl + ")";
        }
    }
    return name;
}

// Returns the index SDL_CreateRenderer expects, or -1. `known` gathers the names passed over, so
// it lists every readable driver only when the result is -1.
int driverIndex(const std::string& wanted, std::string& known)
{
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr) {
            if (wanted == info.name) {
                return i;
            }
            known += known.empty() ? "" : ", ";
            known += info.name;
        }
    }
    return -1;
}

// SDL's software renderer shows its picture through the window's framebuffer, which SDL
// may keep as an OpenGL texture; on a software rasteriser that costs more than the drawing
// itself (an idle title window under Xvfb: 59 % of a core against 27 %). The window
// system's own framebuffer is asked for instead, unless the environment says otherwise.
SDL_Renderer* softwareRenderer(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

RendererChoice::Result made(SDL_Renderer* renderer)
{
    RendererChoice::Result result;
    result.renderer = renderer;
    if (renderer == nullptr) {
        result.error = SDL_GetError();
    } else {
        result.name = describe(renderer);
    }
    return result;
}

} // namespace

bool RendererChoice::isSoftwareGl(const std::string& glRenderer)
{
    std::string lower = glRenderer;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold. "Software Rasterizer" becomes "software rasterizer" and matches the
    // last entry.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

RendererChoice::Result RendererChoice::create(SDL_Window* window, const std::string& wanted)
{
    if (wanted == "software") {
        return made(softwareRenderer(window));
    }
    if (wanted != "auto") {
        std::string known;
        const int index = driverIndex(wanted, known);
        if (index < 0) {
            Result result;
            result.error = "no renderer '" + wanted + "' (this machine has: auto, " + known + ")";
            return result;
        }
        return made(SDL_CreateRenderer(window, index, 0));
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr) {
        SDL_RendererInfo info{};
        const bool gl = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                        std::string_view(info.name).starts_with("opengl");
        if (!gl || !isSoftwareGl(glRendererString())) {
            return made(renderer);
        }
        SDL_DestroyRenderer(renderer);
    }
    // No GPU: the software renderer draws the same pictures for less.
    return made(softwareRenderer(window));
}

} // namespace eng::sdl
