/*
 * Builds a table of actions with a key button and a pad button per row, and keeps its captions,
 * status line and answer buttons in step with the current Rebinding. A tap goes through pick,
 * which starts or cancels a capture; the result comes back through the callback set in onEnter and
 * ends in refresh. refresh reads the bindings, the wait and the clash anew from Rebinding, so the
 * layer itself keeps little more than widget pointers and whether the last save failed.
 * Rebinding::current() may be null, and the screen then still builds and draws without bindings.
 */
#include "Screens/ControlsLayer.h"

#include "Input/MenuFocus.h"
#include "Screens/MenuParts.h"
#include "Widgets/Overlaid.h"

#include <utility>

namespace T = GameTexts;

namespace {

// init and refresh index the name table by row up to kActions, so a table of another size has to
// stop the build.
static_assert(T::kActionNames.size() == ControlsLayer::kActions);

constexpr const char* kPanel = "optionsUI/controls_bg";
constexpr float kMiddleX = 400.0f;
constexpr std::size_t kRowsPerColumn = 7;
constexpr float kTopRowY = 370.0f;
constexpr float kRowStep = 42.0f;
constexpr float kHeadingY = 400.0f;
// A column's words, key and pad button, and where the second column starts.
constexpr float kNameX = 44.0f;
constexpr float kKeysX = 222.0f;
constexpr float kPadX = 344.0f;
constexpr float kColumnStep = 376.0f;
constexpr float kWordsScale = 0.7f;
constexpr float kStatusY = 84.0f;
constexpr float kButtonsY = 46.0f;
constexpr eng::Vec2 kClose{764.0f, 446.0f};
// The button that waits for its key stands out in gold.
constexpr eng::Color3B kWaitingTint{255, 205, 80};
constexpr eng::Color3B kNoTint{255, 255, 255};

constexpr std::pair<const char*, const char*> kPadLabels[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "BACK"},
    {"guide", "GUIDE"},
    {"start", "START"},
    {"leftstick", "LS"},
    {"rightstick", "RS"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "✚↑"},
    {"dpdown", "✚↓"},
    {"dpleft", "✚←"},
    {"dpright", "✚→"},
};

// Long key names in their short form, so a row's keys fit their button.
constexpr std::pair<const char*, const char*> kShortKeys[] = {
    {"Return", "Enter"},
    {"Keypad Enter", "KP Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Bksp"},
    {"Alt+Return", "Alt+Enter"},
};

// Matches whole names, which is why "Alt+Return" needs an entry of its own beside "Return"; a name
// that is not listed comes back unchanged.
std::string shortKey(const std::string& key)
{
    for (const auto& [name, shorter] : kShortKeys) {
        if (key == name) {
            return shorter;
        }
    }
    return key;
}

// Rows fill the first column from the top before the second begins. Row 9 at kNameX is column 1,
// third line: x = 44 + 376 = 420, y = 370 - 2 * 42 = 286.
eng::Vec2 cell(std::size_t row, float x)
{
    const std::size_t column = row / kRowsPerColumn;
    return {x + static_cast<float>(column) * kColumnStep,
            kTopRowY - static_cast<float>(row % kRowsPerColumn) * kRowStep};
}

std::string joined(const std::vector<std::string>& names, bool pad)
{
    std::string out;
    for (const std::string& name : names) {
        // The separator goes in front of a name once something has been written, so "Return" and
        // "Escape" give "Enter, Esc" with no trailing comma.
        out += (out.empty() ? "" : ", ") + (pad ? ControlsLayer::padLabel(name) : shortKey(name));
    }
    return out.empty() ? std::string(T::kControlsNone.en) : out;
}

} // namespace

eng::Ptr<ControlsLayer> ControlsLayer::create() { return eng::createWithInit<ControlsLayer>(); }

// The returned pointer owns nothing, since the local Ptr ends with this call; it is null when
// Overlaid::show refuses the layer.
ControlsLayer* ControlsLayer::showOver(eng::Node& screen)
{
    eng::Ptr<ControlsLayer> layer = create();
    return Overlaid::show(screen, layer, kZOrder) ? layer.get() : nullptr;
}

std::string ControlsLayer::padLabel(const std::string& button)
{
    for (const auto& [name, label] : kPadLabels) {
        if (button == name) {
            return label;
        }
    }
    // A button without an entry still gets a caption, its own name.
    return button;
}

bool ControlsLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    if (!MenuParts::panel(*this, kPanel)) {
        return false;
    }
    for (float column : {0.0f, kColumnStep}) {
        MenuParts::label(*this, MenuParts::text(T::kControlsKeys), {kKeysX + column, kHeadingY}, kWordsScale, true);
        MenuParts::label(*this, MenuParts::text(T::kControlsPad), {kPadX + column, kHeadingY}, kWordsScale, true);
    }
    // Both vectors grow by one entry per row, a null one if a button could not be made, so the
    // index in _keys and _pad is the action's row. refresh and the getters rely on that.
    for (std::size_t row = 0; row < kActions; ++row) {
        MenuParts::label(*this, MenuParts::text(T::kActionNames[row]), cell(row, kNameX), kWordsScale, false);
        const std::string n = std::to_string(row);
        _keys.push_back(
            MenuParts::button(*this, "optionsUI/key", "keys" + n, cell(row, kKeysX), [this, row] { pick(row, false); })
                .get());
        _pad.push_back(
            MenuParts::button(*this, "optionsUI/pad", "pad" + n, cell(row, kPadX), [this, row] { pick(row, true); })
                .get());
    }
    _status = MenuParts::label(*this, "", {kMiddleX, kStatusY}, kWordsScale, true).get();
    MenuParts::button(*this, "optionsUI/btn_reset", "resetBtn", {170.0f, kButtonsY}, [this] {
        if (Rebinding* rebinding = Rebinding::current()) {
            rebinding->resetToDefaults();
        }
        refresh();
    });
    // Swap and Cancel differ only in the flag passed to answer.
    const auto answerButton = [this](const char* picture, const char* name, float x, bool swap) {
        return MenuParts::button(*this, picture, name, {x, kButtonsY}, [this, swap] { answer(swap); }).get();
    };
    _swap = answerButton("optionsUI/btn_swap", "swapBtn", 520.0f, true);
    _cancel = answerButton("optionsUI/btn_cancel", "cancelBtn", 680.0f, false);
    _close = MenuParts::button(*this, "optionsUI/btn_close", "closeBtn", kClose, [this] { close(); }).get();
    // Writes the first captions and hides Swap and Cancel, which have been visible since they were
    // made unless a clash is open.
    refresh();
    return true;
}

void ControlsLayer::onEnter()
{
    eng::Layer::onEnter();
    if (Rebinding* rebinding = Rebinding::current()) {
        rebinding->onOutcome([this](Rebinding::Outcome outcome) { refresh(outcome); });
    }
}

void ControlsLayer::onExit()
{
    if (Rebinding* rebinding = Rebinding::current()) {
        rebinding->cancel();
        // The callback captures this layer, so it must not stay registered once the layer has left
        // the stage.
        rebinding->onOutcome(nullptr);
    }
    eng::Layer::onExit();
}

eng::ui::Button* ControlsLayer::getKeysButton(std::size_t row) const { return row < _keys.size() ? _keys[row] : nullptr; }

eng::ui::Button* ControlsLayer::getPadButton(std::size_t row) const { return row < _pad.size() ? _pad[row] : nullptr; }

// Row and side must both match for a tap to cancel: with row 3's key awaited, row 3's pad button
// starts a new capture instead. With no captured row, value_or gives kActions, which equals no
// button's row.
void ControlsLayer::pick(std::size_t row, bool pad)
{
    Rebinding* rebinding = Rebinding::current();
    if (rebinding == nullptr) {
        return;
    }
    // A second tap on the button that waits takes the wait back.
    if (rebinding->isWaiting() && rebinding->capturedRow().value_or(kActions) == row && rebinding->capturesPad() == pad) {
        rebinding->cancel();
    } else {
        rebinding->capture(row, pad);
    }
    // Without this, an old save failure would show up again in the status line after a cancelled
    // wait.
    _saveFailed = false;
    refresh();
}

void ControlsLayer::answer(bool swap)
{
    Rebinding* rebinding = Rebinding::current();
    if (rebinding == nullptr || !rebinding->capturedRow()) {
        return;
    }
    // Row and button are looked up before the question is settled, because confirmSwap or cancel
    // may end the capture that names them.
    const std::size_t row = *rebinding->capturedRow();
    eng::ui::Button* asked = rebinding->capturesPad() ? getPadButton(row) : getKeysButton(row);
    if (swap) {
        rebinding->confirmSwap();
    } else {
        rebinding->cancel();
    }
    refresh();
    // refresh hides Swap and Cancel once the question is over, so the focus is offered the binding
    // button that was asked about.
    MenuFocus::getInstance().suggest(asked);
}

void ControlsLayer::refresh(Rebinding::Outcome last)
{
    // Set before refresh() builds the status from it. Any other outcome clears an earlier failure,
    // while the plain refresh() in answer leaves the flag as it is.
    _saveFailed = last == Rebinding::Outcome::SaveFailed;
    refresh();
    // The question's answer is a key away: Enter swaps, Back cancels.
    if (last == Rebinding::Outcome::Clash) {
        // Comes after refresh(), which is what makes the Swap button visible.
        MenuFocus::getInstance().suggest(_swap);
    }
}

void ControlsLayer::refresh()
{
    const Rebinding* rebinding = Rebinding::current();
    const std::vector<Rebinding::Row> rows = rebinding != nullptr ? rebinding->rows() : std::vector<Rebinding::Row>{};
    // kActions stands for none.
    const std::size_t waiting = rebinding != nullptr ? rebinding->capturedRow().value_or(kActions) : kActions;
    const std::size_t clash = rebinding != nullptr ? rebinding->clashRow().value_or(kActions) : kActions;
    const bool waitsForPad = rebinding != nullptr && rebinding->capturesPad();
    for (std::size_t row = 0; row < kActions; ++row) {
        // A row past the end of the list, or any row when there is no Rebinding, falls back to a
        // default Row instead of reading outside the vector.
        const Rebinding::Row bound = row < rows.size() ? rows[row] : Rebinding::Row{};
        for (const bool pad : {false, true}) {
            eng::ui::Button* button = pad ? _pad[row] : _keys[row];
            if (button == nullptr) {
                continue;
            }
            const bool awaited = waiting == row && waitsForPad == pad;
            MenuParts::caption(*button, awaited ? "?" : joined(pad ? bound.pad : bound.keys, pad));
            button->setColor(awaited ? kWaitingTint : kNoTint);
        }
    }
    std::string status = MenuParts::text(T::kControlsHint);
    // kActions is one past the last row, so the comparison is true only for a real clashing row.
    const bool asking = clash < kActions;
    // The clash is tested before the wait because the captured row is still set while the question
    // is open; answer depends on it. The other order would show the waiting text in place of the
    // question.
    if (asking) {
        status = MenuParts::text(T::kControlsClash, MenuParts::text(T::kActionNames[clash]));
    } else if (waiting < kActions) {
        status = MenuParts::text(waitsForPad ? T::kControlsWaitingPad : T::kControlsWaiting,
                                 MenuParts::text(T::kActionNames[waiting]));
    } else if (_saveFailed) {
        status = MenuParts::text(T::kControlsSaveFailed);
    }
    if (_status != nullptr) {
        _status->setString(status);
    }
    // The clash's question: SWAP or CANCEL, and Back is CANCEL while it is asked.
    for (eng::ui::Button* answer : {_swap, _cancel}) {
        if (answer != nullptr) {
            answer->setVisible(asking);
        }
    }
    // Close gives way to the two answers, so the question is not left by that button.
    if (_close != nullptr) {
        _close->setVisible(!asking);
    }
}

void ControlsLayer::close() { removeFromParent(); }
