/*
 * Paints the title screen's pictures, packs its small effect frames into an atlas, and writes the
 * game's title as a text file and the layout as a tree. The helpers each return a finished canvas,
 * and the write step gives it a file name. The layout places the title, the prompt, the planes and
 * the gun over the background; the four menu buttons, the atlas and the window icon are made here
 * but not placed by it.
 */
#include "ui/LogoScreen.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/Shapes.h"
#include "data/GameTexts.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <cmath>

namespace assetgen {

namespace {

using L = Layout;

Canvas background()
{
    Canvas c(800, 480);
    for (int y = 0; y < 480; y += 4) {
        // Dividing by 480.0 keeps the fraction; with whole numbers every band would mix at 0 and
        // the sky would be one flat colour.
        c.fillRect(0, y, 800, 4, Rgba::hex(0x2a3a6a).mix(Rgba::hex(0xf08a4a), y / 480.0));
    }
    c.circle(620, 330, 90, pal::yellow.withAlpha(0.5));
    std::vector<Pt> hills{{0, 480}};
    for (int x = 0; x <= 800; x += 10) {
        // Two waves of different length keep the ridge from looking regular. It stays between y
        // 338 and 422, and the two bottom corners close the shape. The cast is needed because
        // braces refuse to narrow an int.
        hills.push_back({static_cast<double>(x), 380 + 30 * std::sin(x / 90.0) + 12 * std::sin(x / 31.0)});
    }
    hills.push_back({800, 480});
    c.polygon(hills, Rgba::hex(0x3a2a3a));
    // A tank silhouette on the ridge, firing up at the planes.
    c.roundRect(90, 350, 140, 40, 16, pal::ink);
    c.roundRect(120, 322, 70, 34, 12, pal::ink);
    c.line({170, 330}, {250, 250}, pal::ink, 12);
    for (int i = 0; i < 3; ++i) {
        // The shots fan out from just beyond the barrel's end at (250, 250): the first runs to
        // (300, 200), the last to (420, 100).
        const double x = 300 + i * 60;
        const double y = 200 - i * 50;
        c.line({255 + i * 10.0, 245 - i * 10.0}, {x, y}, pal::yellow.withAlpha(0.6), 3);
    }
    return c;
}

Canvas title(const Language& lang)
{
    Canvas c(440, 170);
    c.polygon({{20, 30}, {420, 10}, {440, 130}, {0, 150}}, pal::red, pal::ink, 6);
    c.polygon({{28, 38}, {412, 20}, {414, 40}, {30, 56}}, pal::red.shade(0.25));
    // Both lines well inside the slanted banner, clear of its outline.
    c.textFitted(std::string(lang.zh ? GameTexts::kTitleZh : GameTexts::kTitleEn), 50, 390, 66,
                 lang.style(lang.zh ? 60 : 54, pal::yellow, pal::ink, 5));
    c.textFitted(lang.pick("Defend the ground!", "守卫大地!"), 110, 370, 112, lang.style(22, pal::white));
    return c;
}

// The window's icon: the tank's turret under a rising shot, on a round badge.
Canvas icon()
{
    Canvas c(64, 64);
    c.circle(32, 32, 29, pal::orange, pal::ink, 3);
    // The wide dark line under the narrow steel one leaves a 2-pixel outline on each side. The
    // turret comes after the barrel to cover the joint.
    c.line({32, 34}, {44, 12}, pal::ink, 7);
    c.line({32, 34}, {44, 12}, pal::steel, 3);
    c.roundRect(12, 34, 40, 14, 5, pal::green, pal::ink, 3);
    c.roundRect(16, 44, 32, 8, 4, pal::darkSteel, pal::ink, 2);
    c.circle(47, 9, 4, pal::yellow, pal::ink, 1);
    return c;
}

Canvas plane(bool big)
{
    Canvas c(big ? 140 : 100, big ? 60 : 44);
    const double w = c.width();
    const double h = c.height();
    // Points are mostly fractions of the canvas, so both sizes share one shape with the nose to
    // the right. The fixed insets of 2 to 6 pixels leave room for the outline at the edges.
    c.polygon({{4, h * 0.55}, {w * 0.85, h * 0.4}, {w - 2, h * 0.52}, {w * 0.85, h * 0.65}, {4, h * 0.65}},
              pal::darkSteel, pal::ink, 3);
    c.polygon({{w * 0.35, h * 0.6}, {w * 0.6, h * 0.6}, {w * 0.4, h - 2}, {w * 0.25, h - 2}}, pal::steel, pal::ink, 2);
    c.polygon({{6, h * 0.55}, {w * 0.15, 4}, {w * 0.25, h * 0.5}}, pal::steel, pal::ink, 2);
    return c;
}

void writeAnimAtlas(UiKit& kit)
{
    AtlasPacker atlas;
    for (int f = 1; f <= 4; ++f) {
        Canvas c(48, 48);
        c.glow(24, 24, 24, pal::yellow.withAlpha(0.3 * f));
        // The star grows by 4 a frame, through 10, 14, 18 and 22, and so stays within the 24
        // pixels from centre to edge.
        Shapes::star(c, 24, 24, 6 + f * 4, pal::white, 0);
        atlas.add("logo_star_" + std::to_string(f) + ".png", std::move(c));
    }
    Canvas flash(64, 64);
    flash.glow(32, 32, 32, pal::orange);
    atlas.add("logo_fire.png", std::move(flash));
    // Frame names are the same in both languages; the folder prefix and the code in the image's
    // name tell the two atlases apart.
    atlas.write(kit.out(), kit.lang().prefix() + "ui/logoUI/ui_anim.plist", kit.lang().code + "_ui_anim.png");
}

} // namespace

void LogoScreen::write(UiKit& kit)
{
    const Language& lang = kit.lang();
    kit.png("logoUI/logo_bg.png", background());
    kit.png("logoUI/title1.png", title(lang));
    kit.png("logoUI/title2.png", UiPainter::banner(300, 60, lang.pick("Tap to start", "点击开始"), pal::orange, lang));
    kit.png("logoUI/plane1.png", plane(true));
    kit.png("logoUI/plane2.png", plane(false));
    Canvas gun(40, 120);
    gun.roundRect(10, 2, 20, 116, 6, pal::steel, pal::ink, 3);
    kit.png("logoUI/gun.png", gun);
    const char* buttons[4][3] = {
        // clang-format off
        {"logoUI/start", "START", "开始游戏"}, {"logoUI/rate", "RATE", "评分"},
        {"logoUI/share", "SHARE", "分享"}, {"logoUI/more", "MORE", "更多游戏"}};
    // clang-format on
    const Rgba colours[4] = {pal::green, pal::blue, pal::purple, pal::orange};
    for (int i = 0; i < 4; ++i) {
        // Only the first entry, the start button, gets the larger size of 240 by 66.
        kit.buttonPair(buttons[i][0], i == 0 ? 240 : 200, i == 0 ? 66 : 52, lang.pick(buttons[i][1], buttons[i][2]),
                       colours[i]);
    }
    writeAnimAtlas(kit);
    kit.png("logoUI/icon.png", icon());
    kit.out().text(lang.prefix() + "title.txt", lang.zh ? GameTexts::kTitleZh : GameTexts::kTitleEn);

    L::Json root = L::root();
    root["backgroundImage"] = "logoUI/logo_bg.png";
    // Layout y grows upward, unlike the canvases above, so the title at 320 stands over the prompt
    // at 200.
    L::add(root, L::image("title1", "logoUI/title1.png", 570, 320));
    L::add(root, L::image("title2", "logoUI/title2.png", 570, 200));
    L::add(root, L::image("plane1", "logoUI/plane1.png", 300, 360));
    L::add(root, L::image("plane2", "logoUI/plane2.png", 420, 420));
    L::add(root, L::image("gun", "logoUI/gun.png", 170, 140));
    L::write(kit.out(), lang.prefix() + "ui/csb/logoUI.csb", root);
}

} // namespace assetgen
