/*
 * Draws the player's tank pictures as vector shapes and packs them into one sheet per language,
 * and separately writes the program's icon at several sizes. One table of looks, indexed by type
 * minus one, gives sizes and hull colours to the drawing helpers, so the parts of a tank match.
 * Each add step fills the shared atlas with frames named by type and by frame, level or gun
 * position, and the atlas is written once all are in. The icon reuses the body drawing under a
 * scaled and shifted cairo transform.
 */
#include "battle/TankArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Per tank type: body size and hull colour. Each type is bigger and heavier than the last.
struct TankLook {
    int width;
    int height;
    Rgba hull;
    int gunLength;
    int gunWidth;
};
constexpr TankLook kTanks[3] = {
    {96, 48, pal::green, 48, 12},
    {108, 52, pal::blue, 54, 14},
    {120, 56, pal::red, 60, 17},
};

std::string num(int n) { return std::to_string(n); }

// Measures come from the look, not from the canvas, so the same code can draw into a frame of its
// own or into part of the larger icon. The type must be at least 1.
void drawBody(const Canvas& c, const TankLook& t, int type, int frame)
{
    const double w = t.width;
    const double h = t.height;
    // Tread: a rounded band with links that move one third of a link per frame.
    const double treadTop = h * 0.52;
    c.roundRect(3, treadTop, w - 6, h - treadTop - 3, (h - treadTop) / 2, pal::darkSteel, pal::ink, 3);
    cairo_t* cr = c.cr();
    // The clip keeps the links inside the tread band. It has to be undone before the wheels and
    // hull, which reach beyond it.
    cairo_save(cr);
    cairo_rectangle(cr, 8, treadTop + 2, w - 16, h - treadTop - 7);
    cairo_clip(cr);
    // Links are 12 apart and start at 8, 12 and 16 for frames 1 to 3; a fourth step would land on
    // frame 1's pattern again, so three frames make a loop.
    for (double x = 4 + frame * 4.0; x < w; x += 12) {
        c.fillRect(x, treadTop + 2, 5, h - treadTop - 7, pal::ink.withAlpha(0.55));
    }
    cairo_restore(cr);
    const int wheels = 3 + type;
    for (int i = 0; i < wheels; ++i) {
        // Spaces the wheels evenly from 14 to w - 14: type 1, 96 wide with four wheels, gets about
        // 14, 36.7, 59.3 and 82.
        const double wx = 14 + (w - 28) * i / (wheels - 1);
        c.circle(wx, treadTop + (h - treadTop) / 2 - 1, (h - treadTop) / 2 - 5, pal::steel, pal::ink, 2);
        c.circle(wx, treadTop + (h - treadTop) / 2 - 1, 2.5, pal::ink);
    }
    // Hull: a sloped slab over the tread.
    c.polygon({{2, treadTop + 2}, {12, h * 0.22}, {w - 12, h * 0.22}, {w - 2, treadTop + 2}}, t.hull, pal::ink, 3);
    c.fillRect(14, h * 0.22 + 3, w - 28, 4, t.hull.shade(0.3));
    // Type marks: stripes count the type.
    for (int i = 0; i < type; ++i) {
        c.fillRect(w - 24 - i * 7, h * 0.32, 4, h * 0.14, pal::cream);
    }
}

// Scales with the canvas, so long centre guns and short side guns share it. The muzzle is at the
// top, and the mount is drawn last to cover the foot of the barrel.
void drawGun(const Canvas& c, const Rgba& hull, bool centre)
{
    const double w = c.width();
    const double h = c.height();
    c.roundRect(w * 0.2, 2, w * 0.6, h - 4, 2, pal::steel, pal::ink, 2);
    c.fillRect(w * 0.2, 2, w * 0.6, centre ? 7 : 5, pal::darkSteel);
    c.roundRect(1, h * 0.72, w - 2, h * 0.26, 3, hull, pal::ink, 2);
}

// Levels add up: level 2 brings the steel side plates, and level 3 keeps them and adds a gold band
// with three spikes.
void drawArmour(const Canvas& c, const TankLook& t, int type, int level)
{
    const double w = c.width();
    const double h = c.height();
    const Rgba hull = t.hull.shade(-0.15);
    // The turret: wider and more armoured with each level.
    c.roundRect(4, h * 0.25, w - 8, h * 0.7, h * 0.3, hull, pal::ink, 3);
    c.roundRect(w * 0.2, 3, w * 0.6, h * 0.5, h * 0.2, t.hull, pal::ink, 3);
    if (level >= 2) {
        c.polygon({{2, h * 0.5}, {w * 0.18, h * 0.3}, {w * 0.18, h * 0.92}, {2, h * 0.85}}, pal::steel, pal::ink, 2);
        c.polygon({{w - 2, h * 0.5}, {w * 0.82, h * 0.3}, {w * 0.82, h * 0.92}, {w - 2, h * 0.85}}, pal::steel,
                  pal::ink, 2);
    }
    if (level >= 3) {
        c.fillRect(w * 0.22, h * 0.62, w * 0.56, 4, pal::gold);
        for (int i = 0; i < 3; ++i) {
            const double x = w * 0.3 + i * w * 0.2;
            c.polygon({{x - 4, h * 0.28}, {x, h * 0.02}, {x + 4, h * 0.28}}, pal::gold, pal::ink, 1.5);
        }
    }
    // Chevrons count the level; a ring of rivets counts the type.
    for (int i = 0; i < level; ++i) {
        // Each further chevron sits 6 pixels higher than the one before.
        const double y = h * 0.62 - i * 6 + 8;
        c.polygon({{w / 2 - 8, y}, {w / 2, y - 5}, {w / 2 + 8, y}, {w / 2 + 8, y + 3}, {w / 2, y - 2}, {w / 2 - 8, y + 3}},
                  pal::yellow, pal::ink, 1);
    }
    for (int i = 0; i < type + 1; ++i) {
        // Dividing by the type spreads type + 1 rivets from 0.27 to 0.73 of the width, so type 1
        // has one at each end.
        c.circle(w * 0.27 + i * (w * 0.46) / type, h * 0.32, 2, pal::cream);
    }
}

// Drawn on a 128-unit square whatever the icon's size, so every size is sharp.
constexpr double kIconUnits = 128;
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void drawIcon(const Canvas& c)
{
    const TankLook& t = kTanks[0];
    cairo_t* cr = c.cr();
    c.roundRect(4, 4, 120, 120, 26, pal::panelLight, pal::ink, 4);
    // Painted before the barrel, so the glow stays behind the muzzle.
    c.glow(64, 22, 22, pal::yellow.withAlpha(0.9));
    c.roundRect(57, 18, 14, 48, 3, pal::steel, pal::ink, 3);
    c.fillRect(59, 20, 10, 6, pal::darkSteel);
    cairo_save(cr);
    // Centres the body: 64 - 96 / 2 puts its left edge at 16 and its right edge at 112.
    cairo_translate(cr, 64 - t.width / 2.0, 66);
    drawBody(c, t, 1, 1);
    cairo_restore(cr);
    c.roundRect(42, 58, 44, 24, 11, t.hull.shade(-0.15), pal::ink, 3);
    c.circle(64, 68, 4, pal::cream);
}

} // namespace

void TankArt::writeIcons(AssetOutput& out)
{
    for (const int size : kIconSizes) {
        Canvas c(size, size);
        // kIconUnits is a double, which keeps the fraction: size 16 scales by 0.125, where integer
        // division would give 0.
        cairo_scale(c.cr(), size / kIconUnits, size / kIconUnits);
        drawIcon(c);
        out.png("hicolor/" + num(size) + "x" + num(size) + "/apps/tankgame.png", c);
    }
}

void TankArt::addBodies(AtlasPacker& atlas)
{
    for (int type = 1; type <= 3; ++type) {
        const TankLook& t = kTanks[type - 1];
        for (int frame = 1; frame <= 3; ++frame) {
            Canvas c(t.width, t.height);
            drawBody(c, t, type, frame);
            atlas.add("tank_" + num(type) + "_" + num(frame) + ".png", std::move(c));
        }
    }
}

void TankArt::addGuns(AtlasPacker& atlas)
{
    for (int type = 1; type <= 3; ++type) {
        const TankLook& t = kTanks[type - 1];
        Canvas centre(t.gunWidth + 4, t.gunLength);
        drawGun(centre, t.hull, true);
        atlas.add("gun_" + num(type) + "_1.png", std::move(centre));
        // Three quarters of the centre gun's length, rounded down: 48, 54 and 60 become 36, 40 and
        // 45.
        Canvas side(t.gunWidth, t.gunLength * 3 / 4);
        drawGun(side, t.hull, false);
        atlas.add("gun_" + num(type) + "_2.png", std::move(side));
    }
}

void TankArt::addArmours(AtlasPacker& atlas)
{
    for (int type = 1; type <= 3; ++type) {
        const TankLook& t = kTanks[type - 1];
        for (int level = 1; level <= 3; ++level) {
            // Grows with type and level, from 48 x 31 for the first turret to 72 x 41 for the
            // last.
            Canvas c(36 + type * 6 + level * 6, 26 + type * 2 + level * 3);
            drawArmour(c, t, type, level);
            atlas.add("tank_armor_" + num(type) + "_" + num(level) + ".png", std::move(c));
        }
    }
}

void TankArt::addShield(AtlasPacker& atlas)
{
    for (int frame = 1; frame <= 4; ++frame) {
        Canvas c(150, 150);
        c.circle(75, 75, 70, pal::cyan.withAlpha(0.18), pal::cyan.withAlpha(0.85), 3);
        c.circle(75, 75, 62, pal::cyan.withAlpha(0.0), pal::white.withAlpha(0.35), 2);
        // A quarter turn per frame. The three lights repeat every 120 degrees, so the four frames
        // show them at 90, 60, 30 and 0 degrees, and the loop closes in even steps.
        const double a = frame * kPi / 2;
        for (int i = 0; i < 3; ++i) {
            const double b = a + i * 2 * kPi / 3;
            c.glow(75 + 66 * std::sin(b), 75 - 66 * std::cos(b), 14, pal::white.withAlpha(0.9));
        }
        atlas.add("protect_" + num(frame) + ".png", std::move(c));
    }
}

void TankArt::addLevelUp(AtlasPacker& atlas, const Language& lang)
{
    for (int frame = 1; frame <= 6; ++frame) {
        Canvas c(180, 150);
        // Runs from 1/6 to 1: by the last frame the ring has grown to radius 70 and thinned to a 2
        // pixel line at 0.2 alpha.
        const double t = frame / 6.0;
        c.circle(90, 95, 20 + 50 * t, pal::gold.withAlpha(0.0), pal::gold.withAlpha(1.0 - t * 0.8), 6 - 4 * t);
        const double rise = 30 * t;
        // clang-format off
        c.polygon({{90, 40 - rise}, {115, 70 - rise}, {100, 70 - rise}, {100, 95 - rise}, {80, 95 - rise},
                   {80, 70 - rise}, {65, 70 - rise}},
                  // clang-format on
                  pal::yellow, pal::ink, 3);
        // The words climb half as far as the arrow, ending 15 pixels up against its 30.
        c.text(lang.pick("LEVEL UP", "升级"), 90, 128 - rise / 2, lang.style(24, pal::gold));
        atlas.add("level_up_" + num(frame) + ".png", std::move(c));
    }
}

void TankArt::write(AssetOutput& out, const Language& lang)
{
    AtlasPacker atlas;
    addBodies(atlas);
    addGuns(atlas);
    addArmours(atlas);
    addShield(atlas);
    addLevelUp(atlas, lang);
    // The language code in the contact sheet's name keeps the languages apart, since that name
    // carries no language folder.
    atlas.write(out, lang.prefix() + "ui/player/tank.plist", lang.code + "_tank.png");
}

} // namespace assetgen
