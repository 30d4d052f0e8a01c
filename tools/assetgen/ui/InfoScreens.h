#pragma once

namespace assetgen {

class UiKit;

// The How to play and Credits pages: what they always say is drawn here, the controls and
// the version are written over them at run time.
class InfoScreens {
public:
    static void write(UiKit& kit);

private:
    static void howToPlay(UiKit& kit);
    static void credits(UiKit& kit);
};

} // namespace assetgen
