/*
 * Paints the garage's pictures, then writes the widget tree that places them. The two halves share
 * the side panel size and a few repeated numbers. Pictures are painted with y running down from
 * the top while the scene counts y up from the bottom, so a row moved in one half must be moved in
 * the other. Widgets name their pictures by path, and nothing here checks that such a file was
 * written.
 */
#include "ui/EquipScreen.h"

#include "common/AssetOutput.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <string>

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;
using L = Layout;

// The row is the tank number less one; the columns, English then Chinese, follow the argument
// order of lang.pick.
constexpr const char* kTankNames[3][2] = {{"RANGER", "游骑兵"}, {"FALCON", "猎鹰"}, {"TITAN", "泰坦"}};
constexpr Rgba kTankColours[3] = {pal::green, pal::blue, pal::red};
// The four rating bars, top first; the scene adds them at these y (bottom of the segments).
constexpr double kRateY[4] = {184, 148, 114, 76};
constexpr const char* kRateNames[4][2] = {{"Power", "火力"}, {"Speed", "射速"}, {"Armour", "装甲"}, {"Missile", "导弹"}};
// The painter and the scene both use this to turn a height from the bottom into one from the top
// or back, so the two stay in step when it changes.
constexpr int kSideW = 250;
constexpr int kSideH = 250;

// Writes the button twice, the last argument of iconButton choosing the pressed look, under the
// _down name the scene refers to.
void iconPair(UiKit& kit, const std::string& rel, Icon icon, const Rgba& colour, int size)
{
    kit.png(rel + ".png", UiPainter::iconButton(size, icon, colour, false));
    kit.png(rel + "_down.png", UiPainter::iconButton(size, icon, colour, true));
}

} // namespace

void EquipScreen::pictures(UiKit& kit)
{
    const Language& lang = kit.lang();
    for (int t = 1; t <= 3; ++t) {
        kit.png("equipUI/tank_title_" + std::to_string(t) + ".png",
                UiPainter::banner(200, 40, lang.pick(kTankNames[t - 1][0], kTankNames[t - 1][1]), kTankColours[t - 1],
                                  lang, 24));
    }
    Canvas segment(8, 18);
    segment.roundRect(0.5, 0.5, 7, 17, 2, pal::yellow, pal::ink, 1);
    kit.png("equipUI/rate_progress.png", segment);

    Canvas top(800, 70);
    top.fillRect(0, 0, 800, 60, pal::panel);
    top.fillRect(0, 60, 800, 5, pal::gold);
    top.textLeft(lang.pick("GARAGE", "车库"), 90, 30, lang.style(26));
    // The pill's middle is 30 from the top of this 70 high picture, which is the 40 from the
    // bottom where the scene puts goldNum; the number starts at x = 600, just right of the coin.
    top.roundRect(560, 10, 180, 40, 20, pal::ink.withAlpha(0.6), pal::gold, 2);
    UiPainter::icon(top, Icon::Coin, 580, 30, 15);
    kit.png("equipUI/equip_top_bg.png", top);
    Canvas glow(60, 60);
    glow.glow(30, 30, 30, pal::yellow);
    kit.png("equipUI/gift_light.png", glow);

    Canvas left = UiPainter::panel(kSideW, kSideH, "", lang);
    for (int i = 0; i < 4; ++i) {
        // kRateY is the bottom of an 18 high segment, so add 9 for its middle and flip: the top
        // bar gives 250 - 184 - 9 = 57 from the top, and its slot runs from 48 to 66.
        const double y = kSideH - kRateY[i] - 9;
        left.fillRect(36, y - 9, 92, 18, pal::ink.withAlpha(0.5));
        left.textLeft(lang.pick(kRateNames[i][0], kRateNames[i][1]), 136, y, lang.style(17));
    }
    // Strip from 192 to 228, with its middle at 210, or 40 from the bottom, the height of the
    // upgradeCost label.
    left.roundRect(20, kSideH - 58, kSideW - 40, 36, 12, pal::ink.withAlpha(0.5));
    UiPainter::icon(left, Icon::Wrench, 40, kSideH - 40, 12);
    UiPainter::icon(left, Icon::Coin, 70, kSideH - 40, 12);
    kit.png("equipUI/equip_left_bg.png", left);

    Canvas right = UiPainter::panel(kSideW, kSideH, lang.pick("SKILLS", "技能"), lang);
    const Icon skills[3] = {Icon::Missile, Icon::Fire, Icon::Thunder};
    for (int i = 0; i < 3; ++i) {
        // Rows at 84, 142 and 200 from the top. The scene repeats 84 + i * 58 to put a button and
        // a count on each, so the two formulas must stay the same.
        const double y = 84 + i * 58;
        right.roundRect(20, y - 24, kSideW - 40, 48, 14, pal::ink.withAlpha(0.45));
        UiPainter::icon(right, skills[i], 50, y, 18);
    }
    kit.png("equipUI/equip_right_bg.png", right);

    iconPair(kit, "equipUI/btn_add", Icon::Plus, pal::green, 48);
    iconPair(kit, "equipUI/btn_last", Icon::Back, pal::orange, 64);
    Canvas next = UiPainter::iconButton(64, Icon::Play, pal::orange, false);
    kit.png("equipUI/btn_next.png", next);
    kit.png("equipUI/btn_next_down.png", UiPainter::iconButton(64, Icon::Play, pal::orange, true));
    iconPair(kit, "equipUI/btn_back", Icon::Back, pal::red, 56);
    Canvas lock(120, 110);
    lock.circle(60, 56, 50, pal::ink.withAlpha(0.55));
    UiPainter::icon(lock, Icon::Lock, 60, 58, 36);
    kit.png("equipUI/tank_lock.png", lock);

    Canvas bottomLeft(300, 80);
    // The box starts at 8 and is 80 high on an 80 high canvas, so its lower edge and gold line
    // fall outside the picture.
    bottomLeft.roundRect(0, 8, 300, 80, 18, pal::panel.withAlpha(0.9), pal::gold, 3);
    kit.png("equipUI/equip_bottom_left.png", bottomLeft);
    Canvas bottomRight(230, 80);
    bottomRight.roundRect(0, 8, 230, 80, 18, pal::panel.withAlpha(0.9), pal::gold, 3);
    kit.png("equipUI/equip_bottom_right.png", bottomRight);
    kit.buttonPair("equipUI/btn_upgrade", 136, 60, lang.pick("UPGRADE", "升级"), pal::orange);
    // At the top level: grey, and saying so.
    kit.png("equipUI/btn_upgrade_disabled.png",
            UiPainter::button(136, 60, lang.pick("TOP LEVEL", "已满级"), pal::darkSteel, false, lang));
    kit.buttonPair("equipUI/btn_unlock", 136, 60, lang.pick("UNLOCK", "解锁"), pal::purple);
    kit.buttonPair("equipUI/btn_start", 200, 64, lang.pick("START", "出战"), pal::green);
}

void EquipScreen::layout(UiKit& kit)
{
    L::Json root = L::root();
    root["backgroundImage"] = "common/common_bg.png";
    L::add(root, L::button("lastBtn", "equipUI/btn_last.png", "equipUI/btn_last_down.png", 296, 130));
    L::add(root, L::button("nextBtn", "equipUI/btn_next.png", "equipUI/btn_next_down.png", 504, 130));
    // The reference stays usable while more widgets join root, because Layout::add reserves the
    // list's room at the first child.
    L::Json& lock = L::add(root, L::image("tankLock", "equipUI/tank_lock.png", 400, 136));
    lock["zOrder"] = 100;

    L::Json& top = L::add(root, L::image("equipTopBg", "equipUI/equip_top_bg.png", 400, 445));
    top["zOrder"] = 100;
    L::add(top, L::image("giftLight", "equipUI/gift_light.png", 580, 40));
    L::Json& gold = L::add(top, L::bmText("goldNum", "common/gold.fnt", "0", 600, 40));
    // Anchored at its left middle, so a longer number grows to the right, away from the coin.
    gold["anchor"] = {0, 0.5};
    L::add(top, L::button("backBtn", "equipUI/btn_back.png", "equipUI/btn_back_down.png", 40, 40));

    L::Json& left = L::add(root, L::image("equipMiddleLeftBg", "equipUI/equip_left_bg.png", 135, 260));
    L::add(left, L::image("tankTitle", "equipUI/tank_title_1.png", kSideW / 2.0, 222));
    L::Json& cost = L::add(left, L::bmText("upgradeCost", "common/gold.fnt", "0", 90, 40));
    cost["anchor"] = {0, 0.5};

    L::Json& right = L::add(root, L::image("tankInfoBg", "equipUI/equip_right_bg.png", 665, 260));
    const char* buttons[3] = {"addBulletsBtn", "addFireRainBtn", "addThunderBtn"};
    const char* labels[3] = {"bulletsLabel", "fireRainLabel", "thunderLabel"};
    for (int i = 0; i < 3; ++i) {
        // The painted rows flipped to count from the bottom: 166, 108 and 50.
        const double y = kSideH - (84 + i * 58);
        L::add(right, L::button(buttons[i], "equipUI/btn_add.png", "equipUI/btn_add_down.png", kSideW - 50, y));
        L::Json& label = L::add(right, L::bmText(labels[i], "common/gold.fnt", "0", 80, y));
        label["anchor"] = {0, 0.5};
    }

    L::Json& bottomLeft = L::add(root, L::image("equipBottomLeftBg", "equipUI/equip_bottom_left.png", 150, 40));
    L::Json& upgrade =
        L::add(bottomLeft, L::button("upgradeBtn", "equipUI/btn_upgrade.png", "equipUI/btn_upgrade_down.png", 80, 38));
    upgrade["disabled"] = "equipUI/btn_upgrade_disabled.png";
    L::add(bottomLeft, L::button("unlockBtn", "equipUI/btn_unlock.png", "equipUI/btn_unlock_down.png", 222, 38));
    L::Json& bottomRight = L::add(root, L::image("equipBottomRightBg", "equipUI/equip_bottom_right.png", 685, 40));
    L::add(bottomRight, L::button("startBtn", "equipUI/btn_start.png", "equipUI/btn_start_down.png", 115, 38));
    L::write(kit.out(), kit.lang().prefix() + "ui/csb/equipUI.csb", root);
}

void EquipScreen::write(UiKit& kit)
{
    pictures(kit);
    layout(kit);
}

} // namespace assetgen
