#include "app/DesktopListener.h"

#include "app/HostOverlay.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/scene/Director.h"

#include <cctype>

namespace app {

namespace {

app::TouchPhase toInputPhase(eng::sdl::WindowListener::TouchPhase phase)
{
    using Phase = eng::sdl::WindowListener::TouchPhase;
    switch (phase) {
    case Phase::Began:
        return app::TouchPhase::Began;
    case Phase::Moved:
        return app::TouchPhase::Moved;
    case Phase::Ended:
        break;
    }
    return app::TouchPhase::Ended;
}

} // namespace

void DesktopListener::onTouch(TouchPhase phase, int id, const eng::Vec2& point)
{
    _lastDevice = InputDevice::Pointer;
    if (_overlay.handleTouch(phase, point)) {
        return;
    }
    if (_divert && _divert({_frame, toInputPhase(phase), id, point})) {
        return;
    }
    if (_seen) {
        _seen({_frame, toInputPhase(phase), id, point});
    }
    WindowListener::onTouch(phase, id, point);
}

void DesktopListener::onKey(Key key)
{
    if (!_overlay.handleKey(key)) {
        WindowListener::onKey(key);
    }
}

void DesktopListener::onKeyEvent(const KeyEvent& key)
{
    if (key.repeat) {
        return;
    }
    if (key.down && _capture) {
        // An Alt key is a key of its own, not Alt held in front of itself.
        const bool altKey = key.name.find("Alt") != std::string::npos;
        if (_capture(key.alt && !altKey ? "Alt+" + key.name : key.name, false)) {
            _lastDevice = InputDevice::Keyboard;
            return;
        }
    }
    // Y answers the quit question whatever the bindings say.
    if (key.down && key.name == "Y" && _overlay.handleKey(Key::Confirm)) {
        return;
    }
    // A key lets go of the action it pressed, whatever modifier is held by then: Alt let go
    // with Enter must not turn the release of a fullscreen into one of a confirm.
    if (!key.down) {
        if (const auto held = _keysDown.find(key.name); held != _keysDown.end()) {
            const GameAction action = held->second;
            _keysDown.erase(held);
            act(action, false, InputDevice::Keyboard);
        }
        return;
    }
    if (const std::optional<GameAction> action = _bindings.actionForKey(key.name, key.alt)) {
        // A release lost while the window was away: let that press go first.
        if (const auto stale = _keysDown.find(key.name); stale != _keysDown.end()) {
            act(stale->second, false, InputDevice::Keyboard);
        }
        _keysDown[key.name] = *action;
        act(*action, true, InputDevice::Keyboard);
    }
}

void DesktopListener::onPadButton(const std::string& button, bool down)
{
    if (down && _capture && _capture(button, true)) {
        _lastDevice = InputDevice::Pad;
        return;
    }
    for (const GameAction action : _bindings.actionsForPadButton(button)) {
        act(action, down, InputDevice::Pad);
    }
}

// Turns a stick position into held directions, each with its own threshold state. With lefty at
// -0.6, n is 2 and the negated value passes 0.5, so Up goes down; back at -0.4 it is still held,
// and at -0.3 it lets go. The gap keeps a stick resting near one threshold from flickering.
void DesktopListener::onPadAxis(const std::string& axis, float value)
{
    const bool horizontal = axis == "leftx";
    if (!horizontal && axis != "lefty") {
        return;
    }
    // Pad sticks point y down.
    const GameAction negative = horizontal ? GameAction::Left : GameAction::Up;
    const GameAction positive = horizontal ? GameAction::Right : GameAction::Down;
    const std::size_t n = horizontal ? 0 : 2;
    const auto lean = [](bool was, float amount) { return was ? amount > kStickRelease : amount > kStickPress; };
    const bool negativeNow = lean(_stick[n], -value);
    const bool positiveNow = lean(_stick[n + 1], value);
    // Only changes are passed on, since act() counts every call as a new press or release.
    if (negativeNow != _stick[n]) {
        _stick[n] = negativeNow;
        stickDirection(negative, negativeNow);
    }
    if (positiveNow != _stick[n + 1]) {
        _stick[n + 1] = positiveNow;
        stickDirection(positive, positiveNow);
    }
}

void DesktopListener::stickDirection(GameAction action, bool leaning) { act(action, leaning, InputDevice::Pad); }

// The stick's held directions are kept in the order of the first four actions.
static_assert(static_cast<int>(GameAction::Left) == 0 && static_cast<int>(GameAction::Right) == 1 &&
              static_cast<int>(GameAction::Up) == 2 && static_cast<int>(GameAction::Down) == 3);

void DesktopListener::onPadsChanged(int connected)
{
    _padsConnected = connected;
    if (connected > 0) {
        return;
    }
    // The pad went away while holding something: let it go rather than drive on.
    for (std::size_t i = 0; i < _stick.size(); ++i) {
        if (_stick[i]) {
            _stick[i] = false;
            stickDirection(static_cast<GameAction>(i), false);
        }
    }
}

// Counts holders and goes on only when the action changes between held and free. With Left held by
// a key and the stick, the count goes 1, 2, 1, 0, and the game sees one press at the first and one
// release at the last.
void DesktopListener::act(GameAction action, bool down, InputDevice device)
{
    _lastDevice = device;
    int& holders = _holders[static_cast<std::size_t>(action)];
    const bool wasHeld = holders > 0;
    // Clamped at zero, because a release can come without a counted press, as when Y answered the
    // quit question; a negative count would swallow the next press.
    holders = std::max(0, holders + (down ? 1 : -1));
    if (wasHeld == (holders > 0)) {
        return; // another key still holds it, or a release of nothing
    }
    // Handled by the host alone: it fires on the press and never reaches the game or the watcher.
    if (action == GameAction::Fullscreen) {
        if (down && _toggleFullscreen) {
            _toggleFullscreen();
        }
        return;
    }
    // The host's quit question answers to Back and Confirm before the game sees them.
    if (down && (action == GameAction::Back || action == GameAction::Confirm) &&
        _overlay.handleKey(action == GameAction::Back ? Key::Back : Key::Confirm)) {
        return;
    }
    const std::optional<eng::KeyCode> key = keyCodeFor(action);
    if (!key) {
        return;
    }
    if (action == GameAction::Back) {
        // The game's Back arrives as one release, when the key goes down.
        if (down) {
            send(app::TouchPhase::KeyUp, *key);
        }
        return;
    }
    send(down ? app::TouchPhase::KeyDown : app::TouchPhase::KeyUp, *key);
}

void DesktopListener::send(app::TouchPhase phase, eng::KeyCode key)
{
    const TouchInput input{_frame, phase, static_cast<int>(key), {}};
    if (_divert && _divert(input)) {
        return;
    }
    if (_seen) {
        _seen(input);
    }
    dispatchTouch(input);
}

std::string DesktopListener::skillHint(int skill) const
{
    constexpr GameAction kSkills[] = {GameAction::Skill1, GameAction::Skill2, GameAction::Skill3};
    if (skill < 0 || skill >= 3 || _lastDevice == InputDevice::Pointer) {
        return {};
    }
    const GameAction action = kSkills[skill];
    if (_lastDevice == InputDevice::Keyboard) {
        return _bindings.hintKey(action);
    }
    const std::vector<std::string>& pad = _bindings.padButtons(action);
    if (pad.empty()) {
        return {};
    }
    // Pad buttons as printed on the pad.
    constexpr std::pair<const char*, const char*> kLabels[] = {
        {"rightshoulder", "RB"},
        {"leftshoulder", "LB"},
        {"start", "START"},
        {"back", "BACK"},
        {"dpup", "UP"},
        {"dpdown", "DOWN"},
        {"dpleft", "LEFT"},
        {"dpright", "RIGHT"},
    };
    for (const auto& [name, label] : kLabels) {
        if (pad.front() == name) {
            return label;
        }
    }
    std::string label = pad.front();
    for (char& c : label) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return label;
}

void DesktopListener::onPointerMoved()
{
    _lastDevice = InputDevice::Pointer;
    _pointerStill = 0.0;
}

bool DesktopListener::wantsCursor(double elapsedSeconds)
{
    constexpr double kHideAfterSeconds = 2.0;
    // Time adds up whichever device is in use. If the mouse has rested for five seconds, the first
    // key press hides the cursor at the next call; if it moved half a second ago, the cursor stays
    // about 1.5 seconds more.
    _pointerStill += elapsedSeconds;
    return _lastDevice == InputDevice::Pointer || _pointerStill < kHideAfterSeconds;
}

void DesktopListener::onBackground()
{
    // The delegate hears of it first, while the director is still animating.
    _delegate.didEnterBackground();
    eng::Director::getInstance()->stopAnimation();
}

void DesktopListener::onForeground()
{
    _delegate.willEnterForeground();
}

} // namespace app
