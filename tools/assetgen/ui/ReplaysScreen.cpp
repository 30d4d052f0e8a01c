#include "ui/ReplaysScreen.h"

#include "ui/UiKit.h"
#include "ui/UiPainter.h"

namespace assetgen {

void ReplaysScreen::write(UiKit& kit)
{
    const Language& lang = kit.lang();
    // The same bar as the level select's, with its own title.
    Canvas top(800, 80);
    top.fillRect(0, 0, 800, 66, pal::panel);
    top.fillRect(0, 66, 800, 6, pal::gold);
    top.textLeft(lang.pick("REPLAYS", "回放"), 90, 33, lang.style(24));
    kit.png("replaysUI/replays_top_bg.png", top);
    // One kept replay: its figures on the left, WATCH on the right.
    Canvas row(720, 44);
    row.roundRect(2, 2, 716, 40, 10, pal::panel.withAlpha(0.92), pal::ink, 3);
    kit.png("replaysUI/replay_row.png", row);
    kit.buttonPair("logoUI/replays", 200, 52, lang.pick("REPLAYS", "回放"), pal::red);
}

} // namespace assetgen
