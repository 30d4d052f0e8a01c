#pragma once

namespace assetgen {

class UiKit;

// Pictures and fonts every screen shares, under "ui/common/".
class CommonUi {
public:
    static void write(UiKit& kit);
};

} // namespace assetgen
