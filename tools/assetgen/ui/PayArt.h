#pragma once

namespace assetgen {

class UiKit;

// The offer dialog's pictures under ui/payUI/ (it is built in code, not from a layout),
// the upgrade guide and the guide hand atlas.
class PayArt {
public:
    static void write(UiKit& kit);

private:
    static void items(UiKit& kit);
    static void guide(UiKit& kit);
};

} // namespace assetgen
