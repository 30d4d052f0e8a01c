#pragma once

namespace assetgen {

class UiKit;

// The battle's heads-up display "ui/csb/mainUI.csb" and the battle pictures under ui/mainUI/.
class HudScreen {
public:
    static void write(UiKit& kit);

private:
    static void pictures(UiKit& kit);
    static void layout(UiKit& kit);
};

} // namespace assetgen
