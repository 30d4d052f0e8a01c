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

constexpr Rgba kMapColours[3] = {pal::green, pal::orange, pal::purple};
constexpr const char* kMapNames[3][2] = {{"Grassland", "草原"}, {"Desert Dusk", "黄昏沙漠"}, {"Night City", "夜之城"}};

// Level buttons sit in one row; each marker is at its button's resting place.
constexpr double levelX(int i) { return 150 + (i - 1) * 100.0; }
constexpr double kLevelY = 60;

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
        while (Canvas::measure(words, style) > 168 && style.px > 10) {
            style.px -= 1;
        }
        title.text(words, 90, 22, style);
        kit.png("levelUI/title_map_" + n + ".png", title);

        Canvas open(76, 76);
        UiPainter::badge(open, 38, 36, 32, colour);
        kit.png("levelUI/btn_level_" + n + "_h.png", open);
        Canvas locked(76, 76);
        UiPainter::badge(locked, 38, 36, 32, pal::darkSteel);
        UiPainter::icon(locked, Icon::Lock, 38, 40, 14);
        kit.png("levelUI/btn_level_" + n + "_n.png", locked);

        Canvas item(260, 160);
        item.roundRect(4, 4, 252, 152, 20, colour.shade(-0.3), pal::ink, 4);
        item.roundRect(14, 14, 232, 100, 12, colour.shade(0.35), pal::ink, 2);
        std::vector<Pt> hills{{14, 114}};
        for (int x = 14; x <= 246; x += 6) {
            hills.push_back({static_cast<double>(x), 90 + 10 * std::sin(x / (12.0 + m * 4))});
        }
        hills.push_back({246, 114});
        item.polygon(hills, colour.shade(-0.2));
        item.text(lang.pick(kMapNames[m - 1][0], kMapNames[m - 1][1]), 130, 136, lang.style(24));
        kit.png("levelUI/btn_map_" + n + "_h.png", item);
    }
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
        kit.png("levelUI/ui_title_level_" + std::to_string(level) + ".png",
                UiPainter::banner(100, 44, std::string(lang.pick("Level ", "第")) + std::to_string(level) + lang.pick("", "关"),
                                  pal::red, lang, 20));
    }

    Canvas top(800, 80);
    top.fillRect(0, 0, 800, 66, pal::panel);
    top.fillRect(0, 66, 800, 6, pal::gold);
    top.textLeft(lang.pick("SELECT LEVEL", "选择关卡"), 90, 33, lang.style(24));
    kit.png("levelUI/level_top_bg.png", top);
    Canvas bottom(800, 60);
    bottom.fillRect(0, 6, 800, 54, pal::panel);
    bottom.fillRect(0, 0, 800, 6, pal::gold);
    bottom.text(lang.pick("Swipe to choose a map, then tap a level", "滑动选择地图,然后点击关卡"), 400, 34, lang.style(20));
    kit.png("levelUI/level_bottom_bg.png", bottom);
    kit.png("levelUI/btn_back.png", UiPainter::iconButton(60, Icon::Back, pal::red, false));
    kit.png("levelUI/btn_back_down.png", UiPainter::iconButton(60, Icon::Back, pal::red, true));
    kit.png("levelUI/btn_gift.png", UiPainter::iconButton(60, Icon::Gift, pal::purple, false));
    kit.png("levelUI/btn_gift_down.png", UiPainter::iconButton(60, Icon::Gift, pal::purple, true));
    Canvas glow(100, 100);
    glow.glow(50, 50, 50, pal::yellow);
    kit.png("levelUI/gift_light.png", glow);
}

void LevelScreen::layout(UiKit& kit)
{
    L::Json root = L::root();
    root["backgroundImage"] = "common/common_bg.png";
    L::Json& top = L::add(root, L::image("levelTopBg", "levelUI/level_top_bg.png", 400, 440));
    L::add(top, L::image("giftLight", "levelUI/gift_light.png", 750, 44));
    L::add(top, L::image("levelTitle", "levelUI/title_map_1.png", 400, 46));
    L::add(top, L::button("giftBtn", "levelUI/btn_gift.png", "levelUI/btn_gift_down.png", 750, 44));
    L::add(top, L::button("backBtn", "levelUI/btn_back.png", "levelUI/btn_back_down.png", 44, 44));
    L::add(root, L::image("levelBottomBg", "levelUI/level_bottom_bg.png", 400, 30));
    L::Json& panel = L::add(root, L::panel("levelPanel", 0, 70, 800, 120));
    for (int i = 1; i <= 6; ++i) {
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
