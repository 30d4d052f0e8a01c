#pragma once

#include "engine/base/Node.h"
#include "engine/base/Rect.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/scene/LayerColor.h"

#include <string>
#include <vector>

// A one-line strip naming the keys that work on a menu screen or dialog, for a keyboard or
// for a pad. It sits in the middle of the bottom edge, below the screens' own texts, or of
// the top edge when a button is there, so it never covers one.
class KeyLegend : public eng::Node {
public:
    static constexpr int kZOrder = 9999;
    static constexpr const char* kName = "keyLegend";
    static constexpr float kHeight = 17.0f;

    static eng::Ptr<KeyLegend> create();
    bool init() override;

    // Shows the pad's or the keyboard's words in the current language along a free edge.
    void show(bool pad, const std::vector<eng::Rect>& buttons);
    const std::string& text() const { return _text; }
    eng::Rect strip() const { return _strip; }

private:
    eng::Ptr<eng::LayerColor> _band;
    eng::Ptr<eng::LabelBMFont> _label;
    std::string _text;
    eng::Rect _strip;
};
