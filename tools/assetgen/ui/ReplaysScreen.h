#pragma once

namespace assetgen {

class UiKit;

// The Replays screen's pictures under ui/replaysUI/ and the title's button to it.
class ReplaysScreen {
public:
    static void write(UiKit& kit);
};

} // namespace assetgen
