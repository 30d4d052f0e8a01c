#pragma once

namespace assetgen {

class UiKit;

// Level select: "ui/csb/levelUI.csb" and the pictures under ui/levelUI/.
class LevelScreen {
public:
    static void write(UiKit& kit);

private:
    static void pictures(UiKit& kit);
    static void layout(UiKit& kit);
};

} // namespace assetgen
