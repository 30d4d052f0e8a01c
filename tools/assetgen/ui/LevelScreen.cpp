/*
 * Paints the level-select pictures in the kit's language, then writes the layout tree that places
 * some of them. The two steps share no data but the picture paths, written out as strings in both,
 * so a renamed picture must be renamed in the layout too. The watch, practice and difficulty
 * buttons and the map cards are painted here but not placed by the layout. Maps count from 1 to 3
 * and levels from 1 to 6.
 */
#include "ui/LevelScreen.h"

#include "common/AssetOutput.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;
using L = Layout;

// Entry 0 is map 1. kMapNames and the skies in mapScene keep the same order, so a new map needs an
// entry in all three.
constexpr Rgba kMapColours[3] = {pal::green, pal::orange, pal::purple};
constexpr const char* kMapNames[3][2] = {{"Grassland", "草原"}, {"Desert Dusk", "黄昏沙漠"}, {"Night City", "夜之城"}};

// Level buttons sit in one row; each marker is at its button's resting place.
constexpr double levelX(int i) { return 150 + (i - 1) * 100.0; }
// Half the level panel's height of 120, so the row runs along its middle. Across, levelX goes from
// 150 to 650, centred on 400 in a panel 800 wide.
constexpr double kLevelY = 60;

// A small picture of the map's battlefield in the colours of its sky: a sunny grassland, a
// desert at dusk, a city at night. Drawn inside (x, y, w, h).
void mapScene(const Canvas& c, int map, double x, double y, double w, double h)
{
    struct Sky {
        Rgba top, bottom, ground, far;
    };
    constexpr Sky kSkies[3] = {
        {Rgba::hex(0x6cc4ff), Rgba::hex(0xcdefff), Rgba::hex(0x5d9a3c), Rgba::hex(0x8fc7a0)},
        {Rgba::hex(0x6b4aa8), Rgba::hex(0xf7a34b), Rgba::hex(0xd9a55b), Rgba::hex(0xa86a4a)},
        {Rgba::hex(0x0d1630), Rgba::hex(0x2c3a6a), Rgba::hex(0x2a2d3a), Rgba::hex(0x1c2440)},
    };
    const Sky& sky = kSkies[map - 1];
    // The sky is a stack of 2-pixel bands running from `top` to nearly `bottom`: at a height of 96
    // the last band starts at 94 and is mixed at 94 / 96.
    for (double row = 0; row < h; row += 2) {
        c.fillRect(x, y + row, w, 2, sky.top.mix(sky.bottom, row / h));
    }
    const double ground = y + h * 0.72;
    if (map == 1) {
        c.circle(x + w * 0.8, y + h * 0.25, 11, pal::yellow);
        c.ellipse(x + w * 0.3, y + h * 0.25, 22, 7, pal::white.withAlpha(0.9));
        // The outline starts and ends on the ground line to close the shape. Its crest stays 2 to
        // 18 pixels above that line, since the sine moves it by 8 around 10.
        std::vector<Pt> hills{{x, ground}};
        for (double px = x; px <= x + w; px += 6) {
            hills.push_back({px, ground - 10 - 8 * std::sin((px - x) / 18.0)});
        }
        hills.push_back({x + w, ground});
        c.polygon(hills, sky.far);
        for (double tx : {0.2, 0.55, 0.85}) {
            c.roundRect(x + w * tx - 1.5, ground - 12, 3, 12, 1, pal::olive);
            c.circle(x + w * tx, ground - 15, 7, pal::green.shade(-0.15));
        }
    } else if (map == 2) {
        c.glow(x + w * 0.5, ground, 40, pal::orange.withAlpha(0.7));
        // The sun reaches 10 pixels below the ground line. The ground drawn at the end covers that
        // part, which makes it look half set.
        c.circle(x + w * 0.5, ground - 4, 14, Rgba::hex(0xffc46b));
        std::vector<Pt> dunes{{x, ground}};
        for (double px = x; px <= x + w; px += 6) {
            // Here the sine swings by 9 around 6, so a trough can dip 3 pixels under the ground
            // line; the final ground fill hides it.
            dunes.push_back({px, ground - 6 - 9 * std::sin((px - x) / 30.0 + 1.0)});
        }
        dunes.push_back({x + w, ground});
        c.polygon(dunes, sky.far);
        c.roundRect(x + w * 0.2, ground - 18, 4, 18, 2, pal::green.shade(-0.3));
        c.roundRect(x + w * 0.2 - 5, ground - 13, 4, 7, 2, pal::green.shade(-0.3));
    } else {
        c.circle(x + w * 0.82, y + h * 0.22, 9, pal::cream);
        // A disc in the sky's top colour, shifted 4 right and 2 up, covers part of the moon and
        // leaves a crescent.
        c.circle(x + w * 0.82 + 4, y + h * 0.22 - 2, 8, sky.top);
        for (int i = 0; i < 14; ++i) {
            // The remainders scatter the stars without random numbers, so every run draws the same
            // sky. At a width of 228, star 7 wraps from 259 to 31.
            c.circle(x + std::fmod(i * 37.0, w), y + std::fmod(i * 13.0, h * 0.45) + 4, 1.1, pal::white.withAlpha(0.8));
        }
        for (int b = 0; b < 9; ++b) {
            const double bw = w / 9;
            // Heights vary the same way, from 14 to just under 40: the first three buildings are
            // 14, 37 and 34 tall.
            const double bh = 14 + std::fmod(b * 23.0, 26.0);
            const double bx = x + b * bw;
            c.fillRect(bx + 1, ground - bh, bw - 2, bh, sky.far.shade(0.15));
            for (double wy = ground - bh + 4; wy < ground - 3; wy += 6) {
                c.fillRect(bx + 5, wy, 3, 2, pal::yellow.withAlpha((b + static_cast<int>(wy)) % 3 == 0 ? 0.2 : 0.85));
            }
        }
    }
    // Must come last: it covers whatever the scenes above drew below the ground line.
    c.fillRect(x, ground, w, y + h - ground, sky.ground);
}

} // namespace

void LevelScreen::pictures(UiKit& kit)
{
    const Language& lang = kit.lang();
    for (int m = 1; m <= 3; ++m) {
        const std::string n = std::to_string(m);
        const Rgba colour = kMapColours[m - 1];
        Canvas title(180, 44);
        title.roundRect(2, 2, 176, 40, 14, colour, pal::ink, 3);
        TextStyle style = lang.style(20);
        const std::string words = std::string(lang.pick("Map ", "地图")) + n + " " + lang.pick(kMapNames[m - 1][0], kMapNames[m - 1][1]);
        // Shrinks the name until it fits the 176-wide plate with some room at the sides. It stops
        // at 10 even if the text is still wider.
        while (Canvas::measure(words, style) > 168 && style.px > 10) {
            style.px -= 1;
        }
        title.text(words, 90, 22, style);
        kit.png("levelUI/title_map_" + n + ".png", title);

        // The number in these names is the map's, not the level's: a map has one open face (_h)
        // and one locked face (_n) for its level buttons.
        Canvas open(76, 76);
        UiPainter::badge(open, 38, 36, 32, colour);
        kit.png("levelUI/btn_level_" + n + "_h.png", open);
        Canvas locked(76, 76);
        UiPainter::badge(locked, 38, 36, 32, pal::darkSteel);
        UiPainter::icon(locked, Icon::Lock, 38, 40, 14);
        kit.png("levelUI/btn_level_" + n + "_n.png", locked);

        Canvas item(260, 160);
        item.roundRect(4, 4, 252, 152, 20, colour.shade(-0.3), pal::ink, 4);
        mapScene(item, m, 16, 16, 228, 96);
        // The transparent fill lets the scene show through, and drawing the frame after it keeps
        // the outline on top.
        item.roundRect(14, 14, 232, 100, 12, pal::white.withAlpha(0), pal::ink, 3);
        item.text(lang.pick(kMapNames[m - 1][0], kMapNames[m - 1][1]), 130, 136, lang.style(24));
        kit.png("levelUI/btn_map_" + n + "_h.png", item);
    }
    // Without a number, btn_level_h and btn_level_n are rings around a button, not button faces.
    // Ring and badge both sit 2 pixels above the middle of their picture (44 of 92, 36 of 76), so
    // they line up when both pictures are centred on one point.
    Canvas markerNew(92, 92);
    markerNew.circle(46, 44, 40, pal::white.withAlpha(0), pal::yellow, 6);
    UiPainter::icon(markerNew, Icon::Star, 46, 10, 10);
    kit.png("levelUI/btn_level_h.png", markerNew);
    Canvas marker(92, 92);
    marker.circle(46, 44, 40, pal::white.withAlpha(0), pal::white.withAlpha(0.8), 4);
    kit.png("levelUI/btn_level_n.png", marker);
    Canvas lock(70, 80);
    lock.circle(35, 40, 32, pal::ink.withAlpha(0.6));
    UiPainter::icon(lock, Icon::Lock, 35, 42, 26);
    kit.png("levelUI/level_map_locked.png", lock);

    Canvas tip(800, 50);
    tip.fillRect(0, 4, 800, 42, pal::ink.withAlpha(0.7));
    tip.fillRect(0, 4, 800, 3, pal::gold);
    tip.fillRect(0, 43, 800, 3, pal::gold);
    kit.png("levelUI/ui_title_bg.png", tip);
    for (int level = 1; level <= 6; ++level) {
        // Chinese puts the number between two words and English after one, hence the third piece,
        // which is empty in English: "Level 3" or "第3关".
        kit.png("levelUI/ui_title_level_" + std::to_string(level) + ".png",
                UiPainter::banner(100, 44, std::string(lang.pick("Level ", "第")) + std::to_string(level) + lang.pick("", "关"),
                                  pal::red, lang, 20));
    }

    Canvas top(800, 80);
    top.fillRect(0, 0, 800, 66, pal::panel);
    top.fillRect(0, 66, 800, 6, pal::gold);
    top.textLeft(lang.pick("SELECT LEVEL", "选择关卡"), 90, 33, lang.style(24));
    kit.png("levelUI/level_top_bg.png", top);
    // The hint under the levels: the touch form, and the keyboard-and-pad form.
    const std::pair<const char*, std::pair<const char*, const char*>> kHints[] = {
        {"levelUI/level_bottom_bg.png", {"Swipe to choose a map, then tap a level", "滑动选择地图,然后点击关卡"}},
        {"levelUI/level_bottom_bg_keys.png",
         {"Arrows choose a map and a level, Enter or A plays it", "方向键选择地图和关卡,回车或A开始"}},
    };
    for (const auto& [file, words] : kHints) {
        Canvas bottom(800, 60);
        bottom.fillRect(0, 6, 800, 54, pal::panel);
        bottom.fillRect(0, 0, 800, 6, pal::gold);
        bottom.text(lang.pick(words.first, words.second), 400, 34, lang.style(20));
        kit.png(file, bottom);
    }
    kit.png("levelUI/btn_back.png", UiPainter::iconButton(60, Icon::Back, pal::red, false));
    kit.png("levelUI/btn_back_down.png", UiPainter::iconButton(60, Icon::Back, pal::red, true));
    kit.png("levelUI/btn_gift.png", UiPainter::iconButton(60, Icon::Gift, pal::purple, false));
    kit.png("levelUI/btn_gift_down.png", UiPainter::iconButton(60, Icon::Gift, pal::purple, true));
    // Over each level with a kept best run: watch that run again.
    kit.buttonPair("levelUI/btn_watch", 76, 28, lang.pick("WATCH", "观看"), pal::blue);
    // Under each cleared level: its boss fight alone.
    kit.buttonPair("levelUI/btn_practice", 92, 26, lang.pick("PRACTICE BOSS", "练习首领"), pal::purple);
    // The difficulty switch: each choice as it looks chosen and not.
    const std::pair<const char*, std::pair<const char*, const char*>> kDifficulties[] = {
        {"easy", {"EASY", "简单"}}, {"normal", {"NORMAL", "普通"}}, {"hard", {"HARD", "困难"}}};
    for (const auto& [name, words] : kDifficulties) {
        const std::string file = std::string("levelUI/btn_") + name;
        kit.buttonPair(file, 76, 30, lang.pick(words.first, words.second), pal::blue);
        kit.buttonPair(file + "_on", 76, 30, lang.pick(words.first, words.second), pal::orange);
    }
    Canvas glow(100, 100);
    glow.glow(50, 50, 50, pal::yellow);
    kit.png("levelUI/gift_light.png", glow);
}

void LevelScreen::layout(UiKit& kit)
{
    L::Json root = L::root();
    root["backgroundImage"] = "common/common_bg.png";
    // `top` refers to the node stored inside root. Add all its children before the next add to
    // root, which may move the stored nodes and leave the reference dangling. The same holds for
    // `panel` below.
    L::Json& top = L::add(root, L::image("levelTopBg", "levelUI/level_top_bg.png", 400, 440));
    L::add(top, L::image("giftLight", "levelUI/gift_light.png", 750, 44));
    L::add(top, L::image("levelTitle", "levelUI/title_map_1.png", 400, 46));
    L::add(top, L::button("giftBtn", "levelUI/btn_gift.png", "levelUI/btn_gift_down.png", 750, 44));
    L::add(top, L::button("backBtn", "levelUI/btn_back.png", "levelUI/btn_back_down.png", 44, 44));
    L::add(root, L::image("levelBottomBg", "levelUI/level_bottom_bg.png", 400, 30));
    L::Json& panel = L::add(root, L::panel("levelPanel", 0, 70, 800, 120));
    for (int i = 1; i <= 6; ++i) {
        // All six buttons start with map 1's faces, and the pressed face equals the normal one.
        // The level number is kept as the tag and written as text in a bitmap font, so the
        // pictures need no digits.
        L::Json button = L::button("level_" + std::to_string(i), "levelUI/btn_level_1_h.png", "levelUI/btn_level_1_h.png",
                                   levelX(i), kLevelY);
        button["disabled"] = "levelUI/btn_level_1_n.png";
        button["tag"] = i;
        button["text"] = std::to_string(i);
        button["font"] = "common/award.fnt";
        L::add(panel, std::move(button));
    }
    for (int i = 1; i <= 6; ++i) {
        L::Json marker = L::image("Image_" + std::to_string(i), "levelUI/btn_level_n.png", levelX(i), kLevelY);
        // Lifts the ring above the buttons, which set no zOrder of their own.
        marker["zOrder"] = 10;
        L::add(panel, std::move(marker));
    }
    L::write(kit.out(), kit.lang().prefix() + "ui/csb/levelUI.csb", root);
}

void LevelScreen::write(UiKit& kit)
{
    pictures(kit);
    layout(kit);
}

} // namespace assetgen
