#pragma once

#include <string>

struct _SDL_Joystick;

namespace eng::sdl {

// A game pad that exists only in SDL, for tests and scripted runs: plugging it in,
// pressing its buttons and leaning its sticks make the same events a real pad does.
// Needs SDL's game controller subsystem (a window has it).
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return _joystick != nullptr; }
    const std::string& error() const { return _error; }
    // By mapping name: "a", "start", "dpup"; "leftx", "lefty" from -1 to 1.
    void setButton(const std::string& button, bool down);
    void setAxis(const std::string& axis, float value);
    void unplug();

private:
    int _index = -1;
    _SDL_Joystick* _joystick = nullptr;
    std::string _error;
};

} // namespace eng::sdl
