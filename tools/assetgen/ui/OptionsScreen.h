#pragma once

namespace assetgen {

class UiKit;

// The Options and Controls screens' pictures under ui/optionsUI/, the title's OPTIONS, HOW TO
// PLAY and QUIT buttons and the pause dialog's OPTIONS. Their words are drawn by the game.
class OptionsScreen {
public:
    static void write(UiKit& kit);
};

} // namespace assetgen
