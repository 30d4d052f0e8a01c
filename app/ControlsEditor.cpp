/*
 * Runs one capture at a time over a set of bindings. capture() picks the action and device, then
 * press() binds the name, cancels, or stops at a clash that waits for confirmSwap() or cancel().
 * The device outlives the capture and tells current() and set() which of an action's two lists to
 * use.
 */
#include "app/ControlsEditor.h"

#include <algorithm>

namespace app {

namespace {

constexpr const char* kBackKey = "Escape";
constexpr const char* kBackPadButton = "b";

bool holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::vector<std::string> ControlsEditor::current(GameAction action) const
{
    return _device == Device::Keys ? _bindings.keys(action) : _bindings.padButtons(action);
}

void ControlsEditor::set(GameAction action, std::vector<std::string> names)
{
    // Put in front, the kept name also becomes the hint: binding Back to Q gives Escape, Q.
    if (action == GameAction::Back) {
        const std::string kept = _device == Device::Keys ? kBackKey : kBackPadButton;
        if (!holds(names, kept)) {
            names.insert(names.begin(), kept);
        }
    }
    if (_device == Device::Keys) {
        _bindings.setKeys(action, std::move(names));
    } else {
        _bindings.setPadButtons(action, std::move(names));
    }
}

void ControlsEditor::capture(GameAction action, Device device)
{
    _capturing = action;
    _device = device;
    _clashWith.reset();
    _clashName.clear();
}

ControlsEditor::Outcome ControlsEditor::press(const std::string& name)
{
    if (!_capturing || _clashWith || name.empty()) {
        return Outcome::Ignored;
    }
    // Tested before the clash search, so a key bound to Back cancels even while Back itself is
    // being captured.
    if (holds(current(GameAction::Back), name)) {
        cancel();
        return Outcome::Cancelled;
    }
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const auto other = static_cast<GameAction>(i);
        if (other != *_capturing && holds(current(other), name)) {
            _clashWith = other;
            _clashName = name;
            return Outcome::Clash;
        }
    }
    bind(name);
    return Outcome::Bound;
}

ControlsEditor::Outcome ControlsEditor::confirmSwap()
{
    if (!_capturing || !_clashWith) {
        return Outcome::Ignored;
    }
    const GameAction other = *_clashWith;
    std::vector<std::string> given = current(*_capturing);
    // Escape and B stay with Back: they are never handed over.
    std::erase(given, std::string(_device == Device::Keys ? kBackKey : kBackPadButton));
    // Say left (Left, A) is captured and J pressed, which skill1 (1, J) holds: skill1 becomes 1,
    // Left and left becomes J. A is then free.
    std::vector<std::string> names = current(other);
    std::erase(names, _clashName);
    if (!given.empty() && !holds(names, given.front())) {
        names.push_back(given.front());
    }
    set(other, std::move(names));
    const std::string name = _clashName;
    bind(name);
    return Outcome::Bound;
}

void ControlsEditor::bind(const std::string& name)
{
    set(*_capturing, {name});
    // Must follow set(), which still needs the captured action.
    cancel();
}

void ControlsEditor::cancel()
{
    _capturing.reset();
    _clashWith.reset();
    _clashName.clear();
}

void ControlsEditor::resetToDefaults()
{
    // A waiting clash would name a holder from the old bindings.
    cancel();
    _bindings = ControlBindings{};
}

} // namespace app
