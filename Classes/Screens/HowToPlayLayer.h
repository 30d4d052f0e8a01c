#pragma once

#include "Screens/InfoPageLayer.h"

#include "engine/events/KeyCode.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One page of how the game is played: the goal, the three skills, rush and what gold buys,
// drawn in the picture, and the controls in force written over it from the bindings: the
// keys, and the pad's buttons while a pad is connected.
class HowToPlayLayer : public InfoPageLayer {
public:
    static constexpr const char* kPage = "ui/infoUI/help_bg.png";

    // What a game key is bound to, names as the window spells them ("Left", "Return";
    // "a", "dpup", "rightshoulder"); `pad` empty while no pad is connected.
    struct Bound {
        std::vector<std::string> keys;
        std::vector<std::string> pad;
    };
    using BindingsSource = std::function<Bound(eng::KeyCode key)>;
    // The bindings live with the window's input; without a source the rows say nothing.
    static void setBindingsSource(BindingsSource source);

    static eng::Ptr<HowToPlayLayer> create();
    bool init() override;

    // The texts of each row as written: keys, and pad buttons.
    struct Row {
        std::string keys;
        std::string pad;
    };
    static std::vector<Row> rows();
    // A key or pad button as the page writes it: arrows and the pad's face buttons as glyphs.
    static std::string keyText(const std::string& name);
    static std::string padText(const std::string& name);

    const std::vector<eng::LabelBMFont*>& getKeyLabels() const { return _keyLabels; }
    const std::vector<eng::LabelBMFont*>& getPadLabels() const { return _padLabels; }

private:
    std::vector<eng::LabelBMFont*> _keyLabels;
    std::vector<eng::LabelBMFont*> _padLabels;
};
