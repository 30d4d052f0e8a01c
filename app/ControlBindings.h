#pragma once

#include "engine/events/KeyCode.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a key or pad button does. All but fullscreen (the window's own) become the
// game's keys, which recordings keep.
enum class GameAction { Left,
                        Right,
                        Up,
                        Down,
                        Skill1,
                        Skill2,
                        Skill3,
                        Confirm,
                        Pause,
                        Back,
                        Fullscreen,
                        Mute,
                        PageUp,
                        PageDown };

inline constexpr std::size_t kGameActionCount = static_cast<std::size_t>(GameAction::PageDown) + 1;

// The key the game gets for an action; null for fullscreen.
std::optional<eng::KeyCode> keyCodeFor(GameAction action);

// Which keys and pad buttons do what, from the defaults and a controls file. Key names
// are those the window reports ("Left", "J", "Return"); "Alt+" in front asks for Alt held.
class ControlBindings {
public:
    ControlBindings(); // the defaults

    // Reads a controls file's text. A broken line is reported in `problems` (one line
    // each, with its line number) and leaves its action at the default.
    static ControlBindings parse(const std::string& text, std::vector<std::string>& problems);

    std::optional<GameAction> actionForKey(const std::string& keyName, bool alt) const;
    std::optional<GameAction> actionForPadButton(const std::string& button) const;
    // Every action the button is bound to: a shoulder is a skill in a battle and a page in a list.
    std::vector<GameAction> actionsForPadButton(const std::string& button) const;
    const std::vector<std::string>& keys(GameAction action) const;
    const std::vector<std::string>& padButtons(GameAction action) const;

    // Replace what the action is bound to, names as the window spells them.
    void setKeys(GameAction action, std::vector<std::string> keys);
    void setPadButtons(GameAction action, std::vector<std::string> buttons);

    // The first key of the action, for hints on screen; empty when it has none.
    std::string hintKey(GameAction action) const;

    // A file with every action, its bindings and comments: what the first run writes.
    std::string fileText() const;
    // One line per action, for --controls.
    std::string describe() const;

    static std::string actionName(GameAction action);
    // What the action does, as the controls file's comment says it.
    static std::string actionDescription(GameAction action);

    bool operator==(const ControlBindings& other) const = default;

private:
    struct Binding {
        std::vector<std::string> keys;
        std::vector<std::string> pad;
        bool operator==(const Binding& other) const = default;
    };
    std::array<Binding, kGameActionCount> _bindings;
};

} // namespace app
