#pragma once

namespace assetgen {

class UiKit;

// The daily reward popup "ui/csb/dailyUI.csb" and the award screen "ui/csb/awardUI.csb".
class RewardScreens {
public:
    static void write(UiKit& kit);

private:
    static void daily(UiKit& kit);
    static void award(UiKit& kit);
};

} // namespace assetgen
