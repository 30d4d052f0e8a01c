/*
 * Turns the names of keys and pad buttons into game actions and back, starting from one table of
 * defaults. A new object copies that table into an array indexed by GameAction; parse() then
 * replaces the lists that a controls file names, and the setters do the same from code. Lookups
 * compare names exactly, so parse() first brings each name to the window's spelling. fileText()
 * writes the state in the form parse() reads, and keyCodeFor() gives the engine's key for an
 * action once it is found.
 */
#include "app/ControlBindings.h"

#include "backends/sdl/InputNames.h"
#include "engine/platform/ConfigText.h"

#include <algorithm>
#include <sstream>

namespace app {

namespace {

// One action's fixed texts and its default bindings. The constructor copies the lists as they
// stand, so their names must already be spelled the way the window reports them.
struct ActionRow {
    GameAction action;
    const char* name;
    // Goes into the controls file as the comment above the action's line; actionDescription()
    // returns the same text.
    const char* what;
    std::vector<std::string> keys;
    std::vector<std::string> pad;
};

// Rows must stay in GameAction order, because actionName() and actionDescription() index them by
// the enum's value: Skill1 is 4 and has to find the fifth row.
const std::vector<ActionRow>& actionTable()
{
    static const std::vector<ActionRow> rows{
        {GameAction::Left, "left", "move the scope left; focus left in menus", {"Left", "A"}, {"dpleft"}},
        {GameAction::Right, "right", "move the scope right; focus right", {"Right", "D"}, {"dpright"}},
        {GameAction::Up, "up", "move the scope up; focus up", {"Up", "W"}, {"dpup"}},
        {GameAction::Down, "down", "move the scope down; focus down", {"Down", "S"}, {"dpdown"}},
        {GameAction::Skill1, "skill1", "first skill (bullets)", {"1", "J"}, {"x"}},
        {GameAction::Skill2, "skill2", "second skill (fire rain)", {"2", "K"}, {"y"}},
        {GameAction::Skill3, "skill3", "third skill (thunder)", {"3", "L"}, {"rightshoulder"}},
        {GameAction::Confirm, "confirm", "press the focused button", {"Space", "Return", "Keypad Enter"}, {"a"}},
        {GameAction::Pause, "pause", "pause or resume the battle", {"P"}, {"start"}},
        {GameAction::Back, "back", "back; in a battle the pause dialog", {"Escape", "Backspace", "AC Back"}, {"b"}},
        {GameAction::Fullscreen, "fullscreen", "window or full screen", {"F11", "Alt+Return"}, {}},
        {GameAction::Mute, "mute", "sound and music off or on", {"M"}, {}},
        {GameAction::PageUp, "pageup", "a list's page up in menus", {"PageUp"}, {"leftshoulder"}},
        {GameAction::PageDown, "pagedown", "a list's page down in menus", {"PageDown"}, {"rightshoulder"}},
    };
    return rows;
}

// Items are trimmed and empty ones dropped, so "A, ,B," gives A and B. Blank text gives an empty
// list, which parse() takes as no binding.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (std::string t = eng::ConfigText::trim(item); !t.empty()) {
            items.push_back(std::move(t));
        }
    }
    return items;
}

// The name as the window spells it, "Alt+" kept; empty for a key SDL does not know.
std::string canonicalKey(const std::string& name)
{
    constexpr std::string_view kAlt = "alt+";
    // Lowered only to find the prefix in any case; the rest of the name goes to keyName() as
    // typed.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.starts_with(kAlt) && name.size() > kAlt.size()) {
        // An unknown key has to stay empty here: a bare "Alt+" would pass parse()'s test for
        // unknown names.
        const std::string key = eng::sdl::keyName(name.substr(kAlt.size()));
        return key.empty() ? key : "Alt+" + key;
    }
    return eng::sdl::keyName(name);
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

} // namespace

std::optional<eng::KeyCode> keyCodeFor(GameAction action)
{
    switch (action) {
    case GameAction::Left:
        return eng::KeyCode::Left;
    case GameAction::Right:
        return eng::KeyCode::Right;
    case GameAction::Up:
        return eng::KeyCode::Up;
    case GameAction::Down:
        return eng::KeyCode::Down;
    case GameAction::Skill1:
        return eng::KeyCode::Action1;
    case GameAction::Skill2:
        return eng::KeyCode::Action2;
    case GameAction::Skill3:
        return eng::KeyCode::Action3;
    case GameAction::Confirm:
        return eng::KeyCode::Enter;
    case GameAction::Pause:
        return eng::KeyCode::Pause;
    case GameAction::Back:
        return eng::KeyCode::Back;
    case GameAction::Mute:
        return eng::KeyCode::Mute;
    case GameAction::PageUp:
        return eng::KeyCode::PageUp;
    case GameAction::PageDown:
        return eng::KeyCode::PageDown;
    // The one action without an engine key. With no default label, a compiler can warn when a new
    // action lacks its case.
    case GameAction::Fullscreen:
        break;
    }
    return std::nullopt;
}

ControlBindings::ControlBindings()
{
    // Stored by the row's action, not by its position. An action without a row would start with no
    // keys and no buttons.
    for (const ActionRow& row : actionTable()) {
        _bindings[static_cast<std::size_t>(row.action)] = {row.keys, row.pad};
    }
}

std::string ControlBindings::actionName(GameAction action)
{
    return actionTable()[static_cast<std::size_t>(action)].name;
}

std::string ControlBindings::actionDescription(GameAction action)
{
    return actionTable()[static_cast<std::size_t>(action)].what;
}

ControlBindings ControlBindings::parse(const std::string& text, std::vector<std::string>& problems)
{
    // Starts from the defaults, so whatever the file leaves out keeps them. Keys and pad count
    // separately: "left = Q" leaves the pad buttons of left alone.
    ControlBindings bindings;
    eng::ConfigText::forEachEntry(text, [&](int lineNumber, const std::string& line) {
        const auto problem = [&](const std::string& why) {
            problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problem("'" + line + "' is not 'action = key, key'");
            return;
        }
        std::string name = eng::ConfigText::trim(line.substr(0, equals));
        // The prefix picks the list to change: "pad.confirm = a" loses its first 4 characters,
        // finds the row confirm and sets its buttons instead of its keys.
        const bool pad = name.starts_with("pad.");
        if (pad) {
            name.erase(0, 4);
        }
        const auto row = std::find_if(actionTable().begin(), actionTable().end(),
                                      [&name](const ActionRow& r) { return name == r.name; });
        if (row == actionTable().end()) {
            problem("unknown action '" + eng::ConfigText::trim(line.substr(0, equals)) + "'");
            return;
        }
        // Collected apart and moved in only once the whole list is good, so a single unknown name
        // also drops the good ones before it.
        std::vector<std::string> names;
        // splitList() never yields an empty item, so this stays empty only when no name failed.
        std::string unknown;
        for (const std::string& item : splitList(line.substr(equals + 1))) {
            const std::string canonical = pad ? eng::sdl::padButtonName(item) : canonicalKey(item);
            if (canonical.empty()) {
                unknown = item;
                break;
            }
            names.push_back(canonical);
        }
        if (!unknown.empty()) {
            problem(std::string("unknown ") + (pad ? "pad button '" : "key '") + unknown + "'; " + row->name +
                    " keeps its default");
            return;
        }
        // Replaces the list instead of adding to it: the last good line for an action wins, and
        // nothing after '=' unbinds it.
        Binding& binding = bindings._bindings[static_cast<std::size_t>(row->action)];
        (pad ? binding.pad : binding.keys) = std::move(names);
    });
    return bindings;
}

std::optional<GameAction> ControlBindings::actionForKey(const std::string& keyName, bool alt) const
{
    // With Alt held a binding that asks for it goes first, so Alt+Return is not a confirm.
    for (const bool wantAlt : {alt, false}) {
        // With Alt held, Left is tried as "Alt+Left" and then as plain "Left", so under the
        // defaults it still moves the scope.
        const std::string wanted = (wantAlt ? "Alt+" : "") + keyName;
        for (std::size_t i = 0; i < _bindings.size(); ++i) {
            const std::vector<std::string>& keys = _bindings[i].keys;
            if (std::find(keys.begin(), keys.end(), wanted) != keys.end()) {
                return static_cast<GameAction>(i);
            }
        }
        // Without Alt the second pass would only look for the same plain name again.
        if (!alt) {
            break;
        }
    }
    return std::nullopt;
}

// When actions share a button, the first in GameAction order wins: by default rightshoulder gives
// Skill3, not PageDown. Callers that need both use actionsForPadButton().
std::optional<GameAction> ControlBindings::actionForPadButton(const std::string& button) const
{
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const std::vector<std::string>& pad = _bindings[i].pad;
        if (std::find(pad.begin(), pad.end(), button) != pad.end()) {
            return static_cast<GameAction>(i);
        }
    }
    return std::nullopt;
}

// The result is in GameAction order, and empty for an unbound button.
std::vector<GameAction> ControlBindings::actionsForPadButton(const std::string& button) const
{
    std::vector<GameAction> actions;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const std::vector<std::string>& pad = _bindings[i].pad;
        if (std::find(pad.begin(), pad.end(), button) != pad.end()) {
            actions.push_back(static_cast<GameAction>(i));
        }
    }
    return actions;
}

// The reference points into this object, so a later setKeys() for the same action changes what it
// shows.
const std::vector<std::string>& ControlBindings::keys(GameAction action) const
{
    return _bindings[static_cast<std::size_t>(action)].keys;
}

const std::vector<std::string>& ControlBindings::padButtons(GameAction action) const
{
    return _bindings[static_cast<std::size_t>(action)].pad;
}

// Stores the names as given, without parse()'s spelling step, and leaves other actions alone even
// if they hold the same name. ControlsEditor looks for such clashes before it binds.
void ControlBindings::setKeys(GameAction action, std::vector<std::string> keys)
{
    _bindings[static_cast<std::size_t>(action)].keys = std::move(keys);
}

void ControlBindings::setPadButtons(GameAction action, std::vector<std::string> buttons)
{
    _bindings[static_cast<std::size_t>(action)].pad = std::move(buttons);
}

// The order of the list matters here: whichever key comes first is the one shown.
std::string ControlBindings::hintKey(GameAction action) const
{
    const std::vector<std::string>& k = keys(action);
    return k.empty() ? std::string() : k.front();
}

std::string ControlBindings::fileText() const
{
    std::string text = "# tankgame controls: one line per action, its keys after '=' separated by commas.\n"
                       "# Key names as in SDL (Left, A, Space, Return, F11, Alt+Return ...); see man 6 tankgame.\n"
                       "# 'pad.ACTION' lines give game pad buttons: a b x y start back leftshoulder\n"
                       "# rightshoulder dpup dpdown dpleft dpright. An empty list leaves an action unbound.\n"
                       "# The game's Controls screen writes this file again: comments added here may go.\n";
    for (const ActionRow& row : actionTable()) {
        const Binding& b = _bindings[static_cast<std::size_t>(row.action)];
        text += "\n# " + std::string(row.what) + "\n";
        text += std::string(row.name) + " = " + joined(b.keys) + "\n";
        // An empty pad line is still written where the table has default buttons; without it the
        // next parse() would bring back those the player removed. Mute has none, so its pad line
        // appears only once a button is bound.
        if (!b.pad.empty() || !row.pad.empty()) {
            text += "pad." + std::string(row.name) + " = " + joined(b.pad) + "\n";
        }
    }
    return text;
}

std::string ControlBindings::describe() const
{
    std::string text;
    for (const ActionRow& row : actionTable()) {
        const Binding& b = _bindings[static_cast<std::size_t>(row.action)];
        std::string line = std::string(row.name);
        // Pads the name to 12 columns so the keys line up; a longer name would be cut. The longest
        // now, fullscreen, takes 10.
        line.resize(12, ' ');
        line += joined(b.keys);
        if (!b.pad.empty()) {
            line += "  (pad: " + joined(b.pad) + ")";
        }
        text += line + "\n";
    }
    return text;
}

} // namespace app
