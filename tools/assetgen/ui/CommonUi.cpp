/*
 * Writes the fonts and pictures that are not tied to one screen: three bitmap fonts, a strip of
 * digits, a backdrop and a translucent mask. The task font gets the full character list and the
 * gold and award fonts the short one, which keeps their pages small.
 */
#include "ui/CommonUi.h"

#include "common/AssetOutput.h"
#include "fonts/BitmapFont.h"
#include "fonts/DigitAtlas.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

namespace assetgen {

void CommonUi::write(UiKit& kit)
{
    const Language& lang = kit.lang();
    const std::string dir = lang.prefix() + "ui/common/";
    const std::vector<char32_t> chars = BitmapFont::gameCharacters();
    BitmapFont("task", {22, pal::white, pal::ink, 2.5, true, false}, 28).write(kit.out(), dir + "task.fnt", chars);
    const std::vector<char32_t> numbers = BitmapFont::numberCharacters();
    BitmapFont("gold", {22, pal::yellow, pal::ink, 2.5, true, false}, 28).write(kit.out(), dir + "gold.fnt", numbers);
    BitmapFont("award", {28, pal::cream, Rgba::hex(0x7a3a10), 3, true, false}, 34)
        .write(kit.out(), dir + "award.fnt", numbers);
    DigitAtlas::write(kit.out(), dir + "ui_gold_number_bar.png", 15, 20, {19, pal::yellow, pal::ink, 2.5, true, false});

    Canvas backdrop(800, 480);
    for (int y = 0; y < 480; y += 4) {
        backdrop.fillRect(0, y, 800, 4, pal::panel.mix(pal::purple, y / 480.0));
    }
    for (int i = 0; i < 12; ++i) {
        // Scatters faint discs by arithmetic instead of noise, so the backdrop is the same on each
        // run. The centres stay between y = 180 and 299: i = 4 gives 148 % 120 = 28 and so y =
        // 208.
        backdrop.circle(60 + i * 64, 240 + ((i * 37) % 120) - 60, 40, pal::white.withAlpha(0.05));
    }
    kit.png("common/common_bg.png", backdrop);

    Canvas mask(80, 80);
    mask.roundRect(2, 2, 76, 76, 16, pal::ink.withAlpha(0.7));
    kit.png("common/ui_cold_mask.png", mask);
}

} // namespace assetgen
