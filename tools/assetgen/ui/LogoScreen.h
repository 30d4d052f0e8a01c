#pragma once

namespace assetgen {

class UiKit;

// The title: "ui/csb/logoUI.csb", its buttons and the title's atlas ui_anim.plist.
class LogoScreen {
public:
    static void write(UiKit& kit);
};

} // namespace assetgen
