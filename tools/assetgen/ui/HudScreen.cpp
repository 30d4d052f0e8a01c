/*
 * Paints the battle screen's pictures and writes the layout that places them. Both halves read the
 * same position constants, because some pieces are painted into a background while others are
 * separate nodes lying on top of it. Constants count y upwards from the bar's bottom as the layout
 * does, so the painting code subtracts them from the bar's height. The picture paths are repeated
 * as plain text in the two halves and must be changed together.
 */
#include "ui/HudScreen.h"

#include "common/AssetOutput.h"
#include "fonts/DigitAtlas.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <cmath>

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;
constexpr double kPi = 3.14159265358979323846;

// The top bar is a thin strip at the very top, so the bosses' patrol band below it stays in
// plain view. Where its pieces sit, in the bar's 800 x 36 space.
constexpr double kBarW = 800, kBarH = 36;
// With its track the health bar spans y = 17 to 33 and the power bar 3.5 to 16.5, so the two just
// clear each other inside the 36 px strip. Making either taller means moving the other.
constexpr double kHpX = 105, kHpY = 25, kHpW = 150, kHpH = 10;
constexpr double kPowerX = 105, kPowerY = 10, kPowerW = 150, kPowerH = 7;
constexpr double kBossVsX = 585, kBossBarX = 605, kBossBarY = 18, kBossBarW = 160, kBossBarH = 12;
constexpr double kGoldX = 580, kGoldY = 18; // the gold label's place, set by the scene

// Paints a bar at full length, with a pale strip over its upper part as a shine.
Canvas bar(int w, int h, const Rgba& colour)
{
    Canvas c(w, h);
    c.roundRect(1, 1, w - 2, h - 2, h / 2.0, colour, pal::ink, 0);
    c.roundRect(3, 1, w - 6, h * 0.35, h * 0.2, pal::white.withAlpha(0.35));
    return c;
}

// The empty track under a bar; drawn by its own picture so it hides with its bar.
Canvas track(double w, double h)
{
    // Six pixels more each way than the bar, so a centred track shows as an even 3 px border round
    // it.
    Canvas c(static_cast<int>(w + 6), static_cast<int>(h + 6));
    c.roundRect(1, 1, w + 4, h + 4, h / 2 + 2, pal::ink.withAlpha(0.6), pal::ink, 1.5);
    return c;
}

} // namespace

void HudScreen::pictures(UiKit& kit)
{
    const Language& lang = kit.lang();
    Canvas top(static_cast<int>(kBarW), static_cast<int>(kBarH));
    top.fillRect(0, 0, kBarW, kBarH - 2, pal::panel.withAlpha(0.5));
    // The line is 2 px thick and centred at 34.5, so it joins the fill that stops at 34 and closes
    // the strip's lower edge.
    top.line({0, kBarH - 1.5}, {kBarW, kBarH - 1.5}, pal::ink.withAlpha(0.6), 2);
    // The heart is part of the background, at the health bar's height turned into picture space:
    // 36 - 25 = 11 from the top.
    UiPainter::icon(top, Icon::Heart, 14, kBarH - kHpY, 7);
    kit.png("mainUI/top_bg.png", top);
    kit.png("mainUI/hp_bar.png", bar(static_cast<int>(kHpW), static_cast<int>(kHpH), pal::red));
    kit.png("mainUI/hp_track.png", track(kHpW, kHpH));
    kit.png("mainUI/power_bar.png", bar(static_cast<int>(kPowerW), static_cast<int>(kPowerH), pal::cyan));
    kit.png("mainUI/power_track.png", track(kPowerW, kPowerH));
    kit.png("mainUI/boss_hp_bar.png", bar(static_cast<int>(kBossBarW), static_cast<int>(kBossBarH), pal::magenta));

    Canvas gold(180, 30);
    gold.roundRect(2, 2, 176, 26, 13, pal::ink.withAlpha(0.6), pal::gold, 2);
    UiPainter::icon(gold, Icon::Coin, 16, 15, 10);
    kit.png("mainUI/gold_bg.png", gold);
    Canvas vs(240, 30);
    vs.roundRect(2, 2, 236, 26, 13, pal::ink.withAlpha(0.6), pal::magenta, 2);
    // Finds where the boss bar falls inside this picture. The plate is 240 wide and centred at
    // 585, so its left edge is at 465. The bar starts at 605 - 80 = 525, and the 3 px border makes
    // it 525 - 465 - 3 = 57. The 120 is half the plate's width and must follow it.
    const double trackX = kBossBarX - (kBossVsX - 120) - kBossBarW / 2 - 3;
    vs.roundRect(trackX, 15 - kBossBarH / 2 - 3, kBossBarW + 6, kBossBarH + 6, kBossBarH / 2 + 3, pal::ink.withAlpha(0.8),
                 pal::ink, 1.5);
    kit.png("mainUI/boss_vs.png", vs);
    kit.png("mainUI/boss_icon.png", UiPainter::iconButton(26, Icon::Skull, pal::magenta, false));
    kit.png("mainUI/power_icon.png", UiPainter::iconButton(16, Icon::Power, pal::blue, false));

    const std::pair<const char*, Icon> roundButtons[] = {{"mainUI/btn_menu", Icon::Pause}, {"mainUI/btn_shop", Icon::Cart}};
    for (const auto& [name, icon] : roundButtons) {
        kit.png(std::string(name) + ".png", UiPainter::iconButton(40, icon, pal::orange, false));
        kit.png(std::string(name) + "_down.png", UiPainter::iconButton(40, icon, pal::orange, true));
    }
    const std::pair<const char*, Icon> skills[] = {
        {"mainUI/skill_bullets", Icon::Missile}, {"mainUI/skill_firerain", Icon::Fire}, {"mainUI/skill_thunder", Icon::Thunder}};
    for (const auto& [name, icon] : skills) {
        // The pressed form is darker and sits 2 px lower with its icon, which makes the button
        // seem to sink. The picture's size stays the same, so the button does not jump when it
        // changes.
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas c(80, 80);
            c.roundRect(3, 3 + pressed * 2, 74, 72, 16, pressed ? pal::panelLight.shade(-0.2) : pal::panelLight, pal::ink, 3);
            UiPainter::icon(c, icon, 40, 36 + pressed * 2, 24);
            kit.png(std::string(name) + (pressed ? "_down.png" : ".png"), c);
        }
    }
    Canvas distance(270, 18);
    distance.roundRect(1, 3, 268, 12, 6, pal::ink.withAlpha(0.7), pal::white.withAlpha(0.7), 2);
    // The skull marks the far end of the strip; the layout starts the mark at the other end.
    UiPainter::icon(distance, Icon::Skull, 262, 9, 8);
    kit.png("mainUI/map_distance.png", distance);
    Canvas mark(22, 26);
    mark.polygon({{11, 25}, {2, 10}, {20, 10}}, pal::green, pal::ink, 2);
    // Drawn second so that it covers the triangle's flat top and the two read as one map pin with
    // its tip at the bottom.
    mark.circle(11, 9, 7, pal::green, pal::ink, 2);
    kit.png("mainUI/map_mark.png", mark);
    Canvas comb(200, 48);
    comb.roundRect(2, 4, 196, 40, 18, pal::ink.withAlpha(0.7), pal::orange, 3);
    // The count's digits (up to 999) take the left part, the word the right.
    comb.textFitted(lang.pick("COMBO", "连击"), 88, 188, 24, lang.style(26, pal::orange));
    kit.png("mainUI/comb_bg.png", comb);
    DigitAtlas::write(kit.out(), lang.prefix() + "ui/mainUI/comb_number_bar.png", 20, 29,
                      {27, pal::yellow, pal::red, 3, true, false});

    Canvas warning(460, 130);
    warning.roundRect(4, 10, 452, 110, 24, pal::red.withAlpha(0.85), pal::ink, 5);
    // Slanted stripes 18 px wide at steps of 38, in one row along the top and one along the
    // bottom. The twelfth ends at x = 452, just inside the panel, whose right edge is at 456.
    for (int i = 0; i < 12; ++i) {
        warning.polygon({{16.0 + i * 38, 14}, {34.0 + i * 38, 14}, {22.0 + i * 38, 30}, {4.0 + i * 38, 30}}, pal::yellow);
        warning.polygon({{16.0 + i * 38, 100}, {34.0 + i * 38, 100}, {22.0 + i * 38, 116}, {4.0 + i * 38, 116}}, pal::yellow);
    }
    warning.text(lang.pick("WARNING! BOSS", "警告!首领来袭"), 230, 65, lang.style(44, pal::yellow, pal::ink, 4));
    kit.png("mainUI/boss_warning.png", warning);

    Canvas scope(72, 72);
    // The fill has alpha 0, so the target stays visible through the ring.
    scope.circle(36, 36, 26, pal::white.withAlpha(0), pal::red, 4);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        // Four strokes, one to each side, run from 16 to 34 px off the centre and so cross the
        // ring at 26.
        scope.line({36 + 16 * std::cos(a), 36 + 16 * std::sin(a)}, {36 + 34 * std::cos(a), 36 + 34 * std::sin(a)}, pal::red, 4);
    }
    scope.circle(36, 36, 4, pal::red);
    kit.png("mainUI/icon_scope.png", scope);

    Canvas base(160, 90);
    base.ellipse(80, 58, 76, 30, pal::ink.withAlpha(0.55), pal::white.withAlpha(0.6), 3);
    base.ellipse(80, 58, 30, 12, pal::ink.withAlpha(0.5));
    kit.png("mainUI/ui_control_bg.png", base);
    // The knob is drawn after the rod to hide its upper end, and the small pale disc up and left
    // of the middle is its shine.
    Canvas lever(44, 110);
    lever.roundRect(17, 30, 10, 76, 5, pal::steel, pal::ink, 2);
    lever.circle(22, 24, 20, pal::red, pal::ink, 3);
    lever.circle(16, 18, 6, pal::white.withAlpha(0.5));
    kit.png("mainUI/ui_control_point.png", lever);

    // The first battle's guide, in a touch form and a keyboard-and-pad form; the sentence
    // starts right of the circle round the skills.
    struct GuideWords {
        const char* file;
        const char* aimEn;
        const char* aimZh;
        const char* startEn;
        const char* startZh;
    };
    constexpr GuideWords kGuides[] = {
        {"mainUI/ui_guide_mask.png", "Drag here to aim", "在这里拖动瞄准", "Your tank fires by itself. Tap to start!",
         "坦克会自动射击,点击开始!"},
        {"mainUI/ui_guide_mask_keys.png", "Arrows or stick aim", "方向键或摇杆瞄准",
         "Your tank fires by itself. Enter or A starts!", "坦克会自动射击,按回车或A开始!"},
    };
    for (const GuideWords& words : kGuides) {
        Canvas guide(800, 480);
        guide.fillRect(0, 0, 800, 480, pal::ink.withAlpha(0.55));
        guide.circle(650, 400, 90, pal::white.withAlpha(0.12), pal::yellow, 4);
        guide.text(lang.pick(words.aimEn, words.aimZh), 640, 270, lang.style(24, pal::yellow));
        // Rings the three skill buttons, whose layout heights of 320, 230 and 140 are 160, 250 and
        // 340 from the top here. The circle is painted into the picture, so moving those buttons
        // means moving it too.
        guide.circle(48, 240, 140, pal::white.withAlpha(0.1), pal::yellow, 4);
        guide.textLeft(lang.pick("Skills", "技能"), 110, 240, lang.style(28, pal::yellow));
        guide.text(lang.pick(words.startEn, words.startZh), 490, 150, lang.style(22));
        kit.png(words.file, guide);
    }

    Canvas line(40, 3);
    line.fillRect(0, 0, 40, 3, pal::white.withAlpha(0.85));
    kit.png("mainUI/while_line.png", line);
}

// Builds the node tree and writes it as the screen's layout. Later code finds the nodes by their
// names, so these are as fixed as the picture paths.
void HudScreen::layout(UiKit& kit)
{
    using L = Layout;
    L::Json root = L::root();
    // Placed by its lower left corner at y = 444, which puts the strip's upper edge at the top of
    // the 480 high screen.
    L::Json& mainBg = L::add(root, L::panel("mainBg", 0, 480 - kBarH, kBarW, kBarH));
    mainBg["backgroundImage"] = "mainUI/top_bg.png";
    // Same origin and size as its parent, so positions in the menu and in the bar itself mean the
    // same place.
    L::Json& menu = L::add(mainBg, L::panel("mainMenu", 0, 0, kBarW, kBarH));
    const auto barWithTrack = [&](const char* name, const char* picture, const char* trackPicture, double x, double y,
                                  double w, double h) {
        L::Json& b = L::add(mainBg, L::bar(name, picture, x, y));
        // The track is a child of the bar, centred in the bar's own space: 75, 5 for the 150 x 10
        // health bar. The negative order draws it behind its parent.
        L::Json& t = L::add(b, L::image(std::string(name) + "Track", trackPicture, w / 2, h / 2));
        t["zOrder"] = -1;
        return &b;
    };
    barWithTrack("playerHp", "mainUI/hp_bar.png", "mainUI/hp_track.png", kHpX, kHpY, kHpW, kHpH);
    barWithTrack("playerPower", "mainUI/power_bar.png", "mainUI/power_track.png", kPowerX, kPowerY, kPowerW, kPowerH);
    // Gets no track of its own, because that is painted into the bossVs plate. Bar, plate and icon
    // are three nodes hidden one by one, so all three have to be shown for a complete boss
    // display.
    L::Json& bossHp = L::add(mainBg, L::bar("bossHp", "mainUI/boss_hp_bar.png", kBossBarX, kBossBarY));
    bossHp["visible"] = false;
    L::Json& vs = L::add(menu, L::image("bossVs", "mainUI/boss_vs.png", kBossVsX, kBossBarY));
    vs["visible"] = false;
    // Keeps the plate behind the menu's other pieces. The boss icon in particular has to lie on
    // it, left of the painted track.
    vs["zOrder"] = -1;
    // The plate is 180 wide and spans x = 478 to 658, which is partly the same stretch of the bar
    // as the boss plate.
    L::add(menu, L::image("goldBg", "mainUI/gold_bg.png", kGoldX - 12, kGoldY));
    L::Json& icon = L::add(menu, L::image("bossIcon", "mainUI/boss_icon.png", kBossVsX - 100, kBossBarY));
    icon["visible"] = false;
    // Shares x = 14 with the painted heart, so the two icons line up in front of their bars.
    L::add(menu, L::image("powerIcon", "mainUI/power_icon.png", 14, kPowerY));
    L::add(menu, L::button("mainBtn", "mainUI/btn_menu.png", "mainUI/btn_menu_down.png", 776, kBarH - 16));
    L::add(menu, L::button("shopBtn", "mainUI/btn_shop.png", "mainUI/btn_shop_down.png", 732, kBarH - 16));
    // Belongs to the root rather than the bar, so its height is a screen height: 480 - 18 = 462 is
    // the middle of the strip. Its left end at x = 200 clears the player's tracks, which end at
    // 183.
    L::Json& distance = L::add(root, L::image("mapDistance", "mainUI/map_distance.png", 335, 480 - kBarH / 2));
    // Starts at the left end of the strip and is its child, so its position is counted along the
    // strip.
    L::add(distance, L::image("mapMark", "mainUI/map_mark.png", 5, 14));
    // The three skill buttons are 80 px high and 90 apart, which leaves 10 px between them.
    L::add(root, L::button("bulletsIcon", "mainUI/skill_bullets.png", "mainUI/skill_bullets_down.png", 50, 320));
    L::add(root, L::button("firerainIcon", "mainUI/skill_firerain.png", "mainUI/skill_firerain_down.png", 50, 230));
    L::add(root, L::button("thunderIcon", "mainUI/skill_thunder.png", "mainUI/skill_thunder_down.png", 50, 140));
    // Below the lowest boss guns, so a chain during a boss fight never covers the boss.
    L::Json& comb = L::add(root, L::image("combBg", "mainUI/comb_bg.png", 694, 230));
    comb["visible"] = false;
    L::write(kit.out(), kit.lang().prefix() + "ui/csb/mainUI.csb", root);
}

void HudScreen::write(UiKit& kit)
{
    pictures(kit);
    layout(kit);
}

} // namespace assetgen
