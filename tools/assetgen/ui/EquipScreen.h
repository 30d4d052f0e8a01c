#pragma once

namespace assetgen {

class UiKit;

// The garage: "ui/csb/equipUI.csb" and the pictures under ui/equipUI/.
class EquipScreen {
public:
    static void write(UiKit& kit);

private:
    static void pictures(UiKit& kit);
    static void layout(UiKit& kit);
};

} // namespace assetgen
