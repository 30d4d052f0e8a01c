#pragma once

#include "Input/Rebinding.h"
#include "app/ControlsEditor.h"

#include <functional>
#include <string>

namespace app {

// The Controls screen's side of the window's bindings: the window hands it every key and pad
// button while a capture waits, and each change is put in force and written to the controls
// file at once.
class ControlsRebinding : public Rebinding {
public:
    using Apply = std::function<void(const ControlBindings&)>;

    // `dir` is where controls.txt is written; empty keeps nothing (the gallery, tests).
    ControlsRebinding(ControlBindings bindings, std::string dir, Apply apply);

    std::vector<Row> rows() const override;
    void capture(std::size_t row, bool pad) override;
    std::optional<std::size_t> capturedRow() const override;
    std::optional<std::size_t> clashRow() const override;
    bool capturesPad() const override { return _pad; }
    void confirmSwap() override;
    void cancel() override;
    void resetToDefaults() override;

    // A key that went down (as the window names it, "Alt+" in front when Alt is held) or a
    // pad button. True when the capture took it, so the game must not see it.
    bool take(const std::string& name, bool pad);

    const ControlBindings& bindings() const { return _editor.bindings(); }

private:
    void keep();

    ControlsEditor _editor;
    std::string _dir;
    Apply _apply;
    bool _pad = false;
};

} // namespace app
