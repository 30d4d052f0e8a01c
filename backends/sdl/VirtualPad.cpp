/*
 * Attaches a virtual joystick to SDL and opens it, so that set buttons and axes come back as
 * ordinary pad events when SDL next updates its joysticks. An open _joystick marks the pad as
 * plugged in; without it the setters and unplug do nothing.
 */
#include "backends/sdl/VirtualPad.h"

#include <SDL.h>

#include <algorithm>

namespace eng::sdl {

VirtualPad::VirtualPad()
{
    // The axis and button counts cover SDL's controller enums, so the setters can use an enum
    // value directly as the joystick's own index.
    _index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (_index < 0) {
        _error = SDL_GetError();
        return;
    }
    _joystick = SDL_JoystickOpen(_index);
    if (_joystick == nullptr) {
        _error = SDL_GetError();
        SDL_JoystickDetachVirtual(_index);
    }
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::setButton(const std::string& button, bool down)
{
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
    if (_joystick != nullptr && b != SDL_CONTROLLER_BUTTON_INVALID) {
        SDL_JoystickSetVirtualButton(_joystick, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
}

void VirtualPad::setAxis(const std::string& axis, float value)
{
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(axis.c_str());
    if (_joystick != nullptr && a != SDL_CONTROLLER_AXIS_INVALID) {
        // Clamped before scaling, so the result fits 16 bits: 2.0 gives 32767, -1.0 gives -32767.
        SDL_JoystickSetVirtualAxis(_joystick, a, static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
}

void VirtualPad::unplug()
{
    if (_joystick == nullptr) {
        return;
    }
    SDL_JoystickClose(_joystick);
    // Cleared so that a second call, such as the destructor's after an explicit unplug, returns
    // early.
    _joystick = nullptr;
    SDL_JoystickDetachVirtual(_index);
}

} // namespace eng::sdl
