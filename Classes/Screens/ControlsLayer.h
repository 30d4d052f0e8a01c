#pragma once

#include "Input/Rebinding.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

// The Controls screen, from Options: every action with its keys and its pad buttons as bound
// now. Picking one waits for the new key (or button); a key another action holds is refused
// with the question whether to swap them; Back cancels the wait. "Reset to defaults" puts
// the first run's bindings back. The program's Rebinding does the binding and the keeping.
class ControlsLayer : public eng::Layer {
public:
    static constexpr int kZOrder = 310;
    static constexpr std::size_t kActions = 14;

    static eng::Ptr<ControlsLayer> create();
    bool init() override;
    void onEnter() override;
    // A wait still open when the screen goes is cancelled, so keys reach the game again.
    void onExit() override;
    static ControlsLayer* showOver(eng::Node& screen);

    // The key and pad buttons of action `row`.
    eng::ui::Button* getKeysButton(std::size_t row) const;
    eng::ui::Button* getPadButton(std::size_t row) const;
    // The line under the rows: what to do, what is awaited, or what clashed.
    std::string statusText() const { return _status ? _status->getString() : std::string(); }
    // The pad's button names as printed on a pad ("rightshoulder" is "RB").
    static std::string padLabel(const std::string& button);
    void close();

private:
    void pick(std::size_t row, bool pad);
    // The clash's question answered: swap the two, or leave both as they were.
    void answer(bool swap);
    void refresh(Rebinding::Outcome last);
    void refresh();

    std::vector<eng::ui::Button*> _keys;
    std::vector<eng::ui::Button*> _pad;
    eng::LabelBMFont* _status = nullptr;
    eng::ui::Button* _swap = nullptr;
    eng::ui::Button* _cancel = nullptr;
    eng::ui::Button* _close = nullptr;
    bool _saveFailed = false;
};
