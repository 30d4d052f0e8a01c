#pragma once

#include "app/ControlBindings.h"
#include "app/PilotInput.h"
#include "backends/sdl/WindowListener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {
class ApplicationDelegate;
}

namespace app {

class HostOverlay;

// Where the last input came from: hints and the cursor follow it.
enum class InputDevice { Pointer,
                         Keyboard,
                         Pad };

// The window's events, with the host's overlay first in line. Keys and pad buttons go
// through the bindings to game actions, and those to the game as its keys, the same
// whichever device sent them; a key held on two devices goes up once both let go.
class DesktopListener : public eng::sdl::WindowListener {
public:
    // How far a stick leans before it counts as a direction, and back before it lets go.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    DesktopListener(eng::ApplicationDelegate& delegate, HostOverlay& overlay) : _delegate(delegate), _overlay(overlay)
    {
    }

    void onTouch(TouchPhase phase, int id, const eng::Vec2& point) override;
    void onKey(Key key) override;
    void onKeyEvent(const KeyEvent& key) override;
    void onPadButton(const std::string& button, bool down) override;
    void onPadAxis(const std::string& axis, float value) override;
    void onPadsChanged(int connected) override;
    void onPointerMoved() override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override { _quit = true; }

    bool quit() const { return _quit; }
    // Sees every touch and game key the game gets, stamped with the game step it arrives before.
    void watch(std::function<void(const TouchInput&)> seen) { _seen = std::move(seen); }
    // Takes touches and game keys away before the game sees them, when it returns true.
    void divert(std::function<bool(const TouchInput&)> taker) { _divert = std::move(taker); }
    void setFrame(std::uint64_t frame) { _frame = frame; }
    void setBindings(const ControlBindings& bindings) { _bindings = bindings; }
    void setFullscreenToggle(std::function<void()> toggle) { _toggleFullscreen = std::move(toggle); }
    // Offered every key (named as the bindings spell it, "Alt+" in front when Alt is held) and
    // pad button going down before the bindings see it; one it takes goes no further (a
    // Controls screen waiting for the new key). Null: none.
    void setCapture(std::function<bool(const std::string& name, bool pad)> capture) { _capture = std::move(capture); }
    InputDevice lastDevice() const { return _lastDevice; }
    const ControlBindings& bindings() const { return _bindings; }
    int padsConnected() const { return _padsConnected; }
    // What the skill buttons show: the first key or the pad button of skill 0..2, while
    // that device was the last used; "" after the pointer.
    std::string skillHint(int skill) const;
    // Whether the mouse pointer should show, `elapsedSeconds` after the last call: it hides
    // once a key or pad was used and the mouse has been still for two seconds.
    bool wantsCursor(double elapsedSeconds);

private:
    void act(GameAction action, bool down, InputDevice device);
    void send(app::TouchPhase phase, eng::KeyCode key);
    void stickDirection(GameAction action, bool leaning);

    eng::ApplicationDelegate& _delegate;
    HostOverlay& _overlay;
    ControlBindings _bindings;
    bool _quit = false;
    std::function<void(const TouchInput&)> _seen;
    std::function<bool(const TouchInput&)> _divert;
    std::function<void()> _toggleFullscreen;
    std::function<bool(const std::string&, bool)> _capture;
    std::uint64_t _frame = 0;
    InputDevice _lastDevice = InputDevice::Pointer;
    int _padsConnected = 0;
    double _pointerStill = 0.0;
    // How many keys and buttons hold each action down.
    std::array<int, kGameActionCount> _holders{};
    // The action each key held down pressed, so its release lets go of that one.
    std::map<std::string, GameAction> _keysDown;
    // Directions the stick holds: left, right, up, down.
    std::array<bool, 4> _stick{};
};

} // namespace app
