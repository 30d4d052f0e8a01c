/*
 * Builds the daily reward popup and the card-picking award screen, each as pictures plus a layout.
 * Both show a row of five tiles of 112 x 160, numbered from 1 and spaced by the shared tileX.
 * Children of a tile are placed in the tile's own coordinates, so x 56 is its middle. Markers such
 * as the claimed tick and the selection frame are put in the layout hidden.
 */
#include "ui/RewardScreens.h"

#include "common/AssetOutput.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <string>

namespace assetgen {

namespace {
using Icon = UiPainter::Icon;
using L = Layout;

// Panel sizes are shared by the painted background and the button and tile positions, so the two
// cannot drift apart.
constexpr int kDailyW = 660;
constexpr int kDailyH = 360;
constexpr int kAwardW = 700;
constexpr int kAwardH = 380;
// Centre of tile i, counted from 1, with tile 3 in the middle of the panel. For a width of 660 the
// centres are 82, 206, 330, 454 and 578. The step of 124 leaves 12 pixels between tiles of 112.
constexpr double tileX(int i, int width) { return width / 2.0 + (i - 3) * 124.0; }
} // namespace

void RewardScreens::daily(UiKit& kit)
{
    const Language& lang = kit.lang();
    kit.png("dailyUI/daily_bg.png", UiPainter::panel(kDailyW, kDailyH, lang.pick("DAILY REWARD", "每日奖励"), lang));
    for (int d = 1; d <= 5; ++d) {
        Canvas tile(112, 160);
        tile.roundRect(2, 2, 108, 156, 14, d == 5 ? pal::purple : pal::panelLight, pal::ink, 3);
        // English puts the word before the number and Chinese wraps it, giving "Day 1" or "第1天".
        // The suffix is therefore empty in English.
        tile.text(std::string(lang.pick("Day ", "第")) + std::to_string(d) + lang.pick("", "天"), 56, 22, lang.style(20));
        kit.png("dailyUI/daily_item_" + std::to_string(d) + ".png", tile);
    }
    Canvas coin(56, 56);
    UiPainter::icon(coin, Icon::Coin, 28, 28, 24);
    kit.png("dailyUI/gold_icon.png", coin);
    Canvas got(100, 100);
    got.circle(50, 50, 44, pal::green.withAlpha(0.85), pal::ink, 3);
    UiPainter::icon(got, Icon::Check, 50, 50, 30);
    kit.png("dailyUI/daily_already_get.png", got);
    kit.buttonPair("dailyUI/btn_get", 180, 60, lang.pick("CLAIM", "领取"), pal::green);
    kit.buttonPair("dailyUI/btn_get_all", 180, 60, lang.pick("CLAIM ALL", "全部领取"), pal::orange);

    L::Json root = L::root();
    L::Json& bg = L::add(root, L::image("dailyBg", "dailyUI/daily_bg.png", 400, 240));
    L::add(bg, L::button("getBtn", "dailyUI/btn_get.png", "dailyUI/btn_get_down.png", kDailyW / 2.0 - 110, 50));
    L::add(bg, L::button("getAllBtn", "dailyUI/btn_get_all.png", "dailyUI/btn_get_all_down.png", kDailyW / 2.0 + 110, 50));
    // The node name and the picture name end in the same day number, so dailyItemBg3 shows
    // daily_item_3.png.
    for (int d = 1; d <= 5; ++d) {
        L::Json& tile = L::add(bg, L::image("dailyItemBg" + std::to_string(d), "dailyUI/daily_item_" + std::to_string(d) + ".png",
                                            tileX(d, kDailyW), 190));
        L::add(tile, L::image("gold_icon", "dailyUI/gold_icon.png", 56, 84));
        // "0" is only a starting text. Every tile uses the same child names, so a label is told
        // apart by the tile it belongs to.
        L::add(tile, L::bmText("gold_label", "common/gold.fnt", "0", 56, 36));
        L::Json& claimed = L::add(tile, L::image("daily_already_get", "dailyUI/daily_already_get.png", 56, 70));
        // Set through the reference that add returned, so the change lands in the tree and not in
        // a copy.
        claimed["visible"] = false;
    }
    L::write(kit.out(), lang.prefix() + "ui/csb/dailyUI.csb", root);
}

void RewardScreens::award(UiKit& kit)
{
    const Language& lang = kit.lang();
    kit.png("awardUI/award_bg.png", UiPainter::panel(kAwardW, kAwardH, lang.pick("PICK A CARD", "翻牌抽奖"), lang));
    Canvas face(112, 160);
    face.roundRect(2, 2, 108, 156, 14, pal::cream, pal::ink, 3);
    UiPainter::icon(face, Icon::Coin, 56, 64, 30);
    kit.png("awardUI/card_face.png", face);
    Canvas back(112, 160);
    back.roundRect(2, 2, 108, 156, 14, pal::red, pal::ink, 3);
    back.roundRect(12, 12, 88, 136, 10, pal::red.shade(0.2), pal::gold, 3);
    back.text("?", 56, 80, lang.style(60, pal::gold));
    kit.png("awardUI/card_back.png", back);
    // The frame is 8 pixels larger than a card in both directions. Centred on the card at (56,
    // 80), it reaches 4 pixels past each edge.
    Canvas select(120, 168);
    select.roundRect(3, 3, 114, 162, 16, pal::white.withAlpha(0), pal::yellow, 5);
    kit.png("awardUI/card_select.png", select);
    kit.buttonPair("awardUI/btn_get_all", 200, 60, lang.pick("OPEN ALL", "全部翻开"), pal::orange);
    kit.png("awardUI/btn_close.png", UiPainter::iconButton(60, Icon::Close, pal::red, false));
    kit.png("awardUI/btn_close_down.png", UiPainter::iconButton(60, Icon::Close, pal::red, true));

    L::Json root = L::root();
    L::Json& bg = L::add(root, L::image("awardBg", "awardUI/award_bg.png", 400, 240));
    L::add(bg, L::button("closeBtn", "awardUI/btn_close.png", "awardUI/btn_close_down.png", kAwardW - 24, kAwardH - 24));
    L::add(bg, L::button("getAllBtn", "awardUI/btn_get_all.png", "awardUI/btn_get_all_down.png", kAwardW / 2.0, 50));
    // Each card is laid face up with its prize and hidden frame. The backs come in the next loop.
    for (int c = 1; c <= 5; ++c) {
        L::Json& card = L::add(bg, L::image("awardItemBg" + std::to_string(c), "awardUI/card_face.png", tileX(c, kAwardW), 200));
        L::Json& sel = L::add(card, L::image("selectBtn", "awardUI/card_select.png", 56, 80));
        sel["visible"] = false;
        // Small enough that the largest prize, x20000, stays on its card.
        L::Json& prize = L::add(card, L::bmText("gold_label", "common/award.fnt", "x0", 56, 30));
        prize["scale"] = {0.8, 0.8};
    }
    // The covers are children of the panel and not of the cards, at the same positions, and are
    // added after all five cards. A cover can thus be handled without touching the card below it.
    for (int c = 1; c <= 5; ++c) {
        // The normal and pressed pictures are the same, so a cover does not change its look when
        // pressed.
        L::Json cover = L::button("awardCover" + std::to_string(c), "awardUI/card_back.png", "awardUI/card_back.png",
                                  tileX(c, kAwardW), 200);
        // The tag is the card's number, 1 to 5, matching the digit in awardItemBg and awardCover.
        cover["tag"] = c;
        L::add(bg, std::move(cover));
    }
    L::write(kit.out(), lang.prefix() + "ui/csb/awardUI.csb", root);
    // Only one language writes this shared path, so its content does not depend on the order in
    // which languages are generated. The texts of the tree are the same for each language.
    if (lang.code == "en") {
        // The award screen loads its layout without the language prefix.
        L::write(kit.out(), "ui/csb/awardUI.csb", root);
    }
}

void RewardScreens::write(UiKit& kit)
{
    daily(kit);
    award(kit);
}

} // namespace assetgen
