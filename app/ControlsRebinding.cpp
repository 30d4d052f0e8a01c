/*
 * Carries a rebinding from a row on the screen to the saved file. capture() starts a wait on one
 * device, take() feeds it names as they are pressed, and the editor holds the bindings and decides
 * whether a press binds, clashes, cancels or is ignored. A bound press, a confirmed swap and a
 * reset all end in keep(), which applies, saves and tells the outcome.
 */
#include "app/ControlsRebinding.h"

#include "Systems/GameTexts.h"
#include "app/ControlsFile.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// The screen names every action.
static_assert(kGameActionCount == GameTexts::kActionNames.size());

// A row is its action's enum value, the reverse of the casts in rows() and capture().
std::optional<std::size_t> rowOf(std::optional<GameAction> action)
{
    return action ? std::optional(static_cast<std::size_t>(*action)) : std::nullopt;
}

} // namespace

ControlsRebinding::ControlsRebinding(ControlBindings bindings, std::string dir, Apply apply)
    : _editor(std::move(bindings)), _dir(std::move(dir)), _apply(std::move(apply))
{
}

std::vector<Rebinding::Row> ControlsRebinding::rows() const
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        rows.push_back({bindings().keys(action), bindings().padButtons(action)});
    }
    return rows;
}

void ControlsRebinding::capture(std::size_t row, bool pad)
{
    // A row past the last action would cast to a value that names none, so it is dropped and
    // `_pad` keeps matching the editor's device.
    if (row < kGameActionCount) {
        _pad = pad;
        _editor.capture(static_cast<GameAction>(row), pad ? ControlsEditor::Device::Pad : ControlsEditor::Device::Keys);
    }
}

std::optional<std::size_t> ControlsRebinding::capturedRow() const { return rowOf(_editor.capturing()); }

std::optional<std::size_t> ControlsRebinding::clashRow() const { return rowOf(_editor.clashWith()); }

void ControlsRebinding::confirmSwap()
{
    if (_editor.confirmSwap() == ControlsEditor::Outcome::Bound) {
        keep();
    }
}

void ControlsRebinding::cancel() { _editor.cancel(); }

void ControlsRebinding::resetToDefaults()
{
    _editor.resetToDefaults();
    keep();
}

bool ControlsRebinding::take(const std::string& name, bool pad)
{
    if (!isWaiting()) {
        return false;
    }
    // While a pad button is awaited, a key bound to Back cancels; another key changes nothing but
    // still returns true, so the game does not act on it.
    if (pad != _pad) {
        // The other device's Back still cancels; the rest of it is not for this capture.
        const std::vector<std::string>& back =
            pad ? bindings().padButtons(GameAction::Back) : bindings().keys(GameAction::Back);
        if (std::find(back.begin(), back.end(), name) != back.end()) {
            _editor.cancel();
            tell(Outcome::Cancelled);
        }
        return true;
    }
    switch (_editor.press(name)) {
    case ControlsEditor::Outcome::Bound:
        keep();
        break;
    case ControlsEditor::Outcome::Clash:
        tell(Outcome::Clash);
        break;
    case ControlsEditor::Outcome::Cancelled:
        tell(Outcome::Cancelled);
        break;
    case ControlsEditor::Outcome::Ignored:
        break;
    }
    return true;
}

void ControlsRebinding::keep()
{
    // Applied before saving, so the new bindings stay in force even when the write fails and
    // SaveFailed is told.
    if (_apply) {
        _apply(bindings());
    }
    std::string error;
    // With an empty folder the save is skipped and the change still counts as Bound.
    if (!_dir.empty() && !ControlsFile::save(_dir, bindings(), error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        tell(Outcome::SaveFailed);
        return;
    }
    tell(Outcome::Bound);
}

} // namespace app
