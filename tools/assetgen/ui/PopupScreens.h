#pragma once

namespace assetgen {

class UiKit;

// The settings, task and purchase-confirmation popups.
class PopupScreens {
public:
    static void write(UiKit& kit);

private:
    static void settings(UiKit& kit);
    static void tasks(UiKit& kit);
    static void payConfirm(UiKit& kit);
};

} // namespace assetgen
