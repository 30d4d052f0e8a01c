/*
 * Checks key and pad button names by looking them up in SDL and returns SDL's own spelling, so
 * differently typed names for one key or button compare equal.
 */
#include "backends/sdl/InputNames.h"

#include <SDL.h>

namespace eng::sdl {

std::string keyName(const std::string& name)
{
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(key));
}

std::string padButtonName(const std::string& name)
{
    std::string lower;
    // Only ASCII letters are lowered, whatever the locale: "DPUP" becomes "dpup".
    for (const char c : name) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(lower.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return {};
    }
    const char* canonical = SDL_GameControllerGetStringForButton(button);
    return canonical != nullptr ? canonical : std::string();
}

} // namespace eng::sdl
