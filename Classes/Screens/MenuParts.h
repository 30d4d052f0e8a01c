#pragma once

#include "Systems/GameTexts.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>

// The pieces the Options and Controls screens are made of: words in the running language in
// the game's font, and buttons from the generated pictures, with or without a word on them.
class MenuParts {
public:
    static bool english();
    static std::string text(const GameTexts::Text& text);
    // `%s` in the text replaced by `value`.
    static std::string text(const GameTexts::Text& text, const std::string& value);

    // The screen's panel picture ("ui/<picture>.png") in the middle of the play area; false
    // when it is missing.
    static bool panel(eng::Node& parent, const std::string& picture);
    // A label at `position`, its left end there (or its middle, with `centred`).
    static eng::Ptr<eng::LabelBMFont> label(eng::Node& parent, const std::string& words, eng::Vec2 position,
                                            float scale, bool centred);
    // A button of "ui/<picture>.png" and its "_down" picture, named, that calls `pressed`
    // (after the button sound) when a tap on it ends.
    static eng::Ptr<eng::ui::Button> button(eng::Node& parent, const std::string& picture, const std::string& name,
                                            eng::Vec2 position, std::function<void()> pressed);
    // The words shown on a blank button, shrunk to fit it; replaces what it showed before.
    static void caption(eng::ui::Button& button, const std::string& words);
    static std::string captionOf(const eng::ui::Button& button);
};
