#pragma once

#include "app/ControlBindings.h"

#include <optional>
#include <string>

namespace app {

// What a Controls screen does to the bindings, without the screen. The player picks an
// action and presses the new key (or pad button): it becomes that action's one binding. A
// name another action holds is refused, or moved over once the player confirms; Back
// (whatever is bound to it) cancels the capture; the back action always keeps Escape and the
// pad's B, so nobody can lock themselves out of the menus.
class ControlsEditor {
public:
    enum class Device { Keys,
                        Pad };
    enum class Outcome {
        Bound,     // the action has the new binding
        Clash,     // another action holds it: clashWith() says which; confirmSwap() moves it
        Cancelled, // Back was pressed: nothing changed
        Ignored,   // nothing is being captured
    };

    explicit ControlsEditor(ControlBindings bindings = {}) : _bindings(std::move(bindings)) {}

    const ControlBindings& bindings() const { return _bindings; }

    // Waits for the next key or pad button for `action`.
    void capture(GameAction action, Device device);
    bool isCapturing() const { return _capturing.has_value(); }
    std::optional<GameAction> capturing() const { return _capturing; }

    // The key as the window names it ("Alt+" in front when Alt is held asks for that), or the
    // pad button ("a", "dpleft"), for the device being captured.
    Outcome press(const std::string& name);
    // The action that holds the name of the last Clash, while it waits for an answer.
    std::optional<GameAction> clashWith() const { return _clashWith; }
    // The player said yes to the clash: the other action gives the name up (and takes the
    // captured action's old binding in its place), and the capture binds it.
    Outcome confirmSwap();
    // Ends a capture (or a clash's question) with nothing changed.
    void cancel();

    // The defaults, as the file a first run writes.
    void resetToDefaults();

private:
    std::vector<std::string> current(GameAction action) const;
    void set(GameAction action, std::vector<std::string> names);
    void bind(const std::string& name);

    ControlBindings _bindings;
    std::optional<GameAction> _capturing;
    Device _device = Device::Keys;
    std::optional<GameAction> _clashWith;
    std::string _clashName;
};

} // namespace app
