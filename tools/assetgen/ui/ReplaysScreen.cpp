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
    kit.buttonPair("replaysUI/btn_complete", 190, 44, lang.pick("GAME COMPLETE", "通关纪念"), pal::orange);
    kit.buttonPair("replaysUI/btn_ok", 140, 50, "OK", pal::green);
    // The game-complete card: its title over a trophy of stars, the figures drawn over it.
    Canvas card(460, 340);
    card.roundRect(4, 4, 452, 332, 24, pal::panel, pal::gold, 5);
    card.text(lang.pick("GAME COMPLETE!", "恭喜通关!"), 230, 40, lang.style(30));
    for (int i = 0; i < 3; ++i) {
        UiPainter::icon(card, UiPainter::Icon::Star, 170 + i * 60, 84, i == 1 ? 20 : 15);
    }
    card.roundRect(40, 110, 380, 150, 14, pal::ink.withAlpha(0.5));
    kit.png("replaysUI/complete_bg.png", card);
}

} // namespace assetgen
