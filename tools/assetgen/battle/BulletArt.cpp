#include "battle/BulletArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/Shapes.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Frames of the spread shot per tank type, as its animation loops them.
constexpr int kSpreadFrames[3] = {8, 6, 3};
// The player's shots are all cool colours (cyan, mint, periwinkle) with a soft glow; the
// enemies' are all warm (magenta, red, orange) with a strong one, so no shot of one side looks
// like a shot of the other and the enemies' stay the brightest thing on the sky.
constexpr Rgba kPlayerShot[3] = {pal::cyan, Rgba::hex(0x5ff0a8), Rgba::hex(0x8f9dff)};
constexpr double kPlayerGlow = 0.35;

// The high-contrast sheet: one lime for every player shot and one violet for every enemy
// shot, a pair that stays far apart with red, green or blue cones missing, and apart from
// each sky's top and bottom colours too.
constexpr Rgba kContrastPlayer = Rgba::hex(0x55ff00);
constexpr Rgba kContrastEnemy = Rgba::hex(0xbb00ff);

struct EnemyShot {
    const char* name;
    int size;
    Rgba colour;
    int spikes;
    bool missile;
};
constexpr EnemyShot kEnemyShots[] = {
    {"enemy_bullet_1.png", 28, pal::magenta, 0, false},
    {"enemy_bullet_2.png", 32, pal::magenta, 4, false},
    {"enemy_bullet_3.png", 38, pal::orange, 6, false},
    {"enemy_bullet_4.png", 26, pal::magenta, 5, false},
    {"enemy_bullet_5.png", 18, pal::red, 0, true},
    {"enemy_bullet_6.png", 28, pal::red, 3, false},
    {"enemy_bullet_7.png", 20, pal::magenta, 0, true},
    {"enemy_bullet_8.png", 18, pal::darkSteel, 0, true},
    {"enmey_bullet_9.png", 20, pal::orange, 0, true},
};

void drawShot(const Canvas& c, const Rgba& colour, double stretch)
{
    const double w = c.width();
    const double h = c.height();
    c.glow(w / 2, h / 2, w / 2 * stretch, colour.withAlpha(kPlayerGlow));
    c.ellipse(w / 2, h / 2, w * 0.28, h * 0.42, colour, pal::ink, 1.5);
    c.ellipse(w / 2, h * 0.42, w * 0.13, h * 0.25, pal::white);
}

void writeSheet(AssetOutput& out, const Language& lang, bool contrast)
{
    AtlasPacker atlas;
    for (int type = 1; type <= 3; ++type) {
        const std::string t = std::to_string(type);
        const Rgba colour = contrast ? kContrastPlayer : kPlayerShot[type - 1];
        Canvas main(12 + type * 2, 26 + type * 3);
        drawShot(main, colour, 1.0);
        atlas.add("player_bullet_" + t + "_1.png", std::move(main));
        Canvas side(10 + type * 2, 20 + type * 2);
        // The side shots of the high-contrast sheet stay full strength: lighter, they would
        // come close to the day sky for a tritanope.
        drawShot(side, contrast ? colour : colour.shade(0.25), 1.0);
        atlas.add("player_bullet_" + t + "_2.png", std::move(side));
        for (int f = 1; f <= kSpreadFrames[type - 1]; ++f) {
            Canvas spin(24 + type * 4, 24 + type * 4);
            Shapes::orb(spin, spin.width() / 2.0, spin.height() / 2.0, spin.width() / 2.0 - 1, colour, 3 + type,
                        f * kPi / kSpreadFrames[type - 1], kPlayerGlow);
            atlas.add("player_bullet_" + t + "_3_" + std::to_string(f) + ".png", std::move(spin));
        }
        Canvas missile(14 + type * 2, 34 + type * 4);
        Shapes::missile(missile, contrast ? colour : pal::cream, contrast ? pal::white : colour, true);
        atlas.add("player_missile_" + t + ".png", std::move(missile));
    }
    for (const EnemyShot& shot : kEnemyShots) {
        const Rgba colour = contrast ? kContrastEnemy : shot.colour;
        if (shot.missile) {
            Canvas c(shot.size, shot.size * 2);
            c.glow(shot.size / 2.0, shot.size * 1.2, shot.size * 0.9, (contrast ? colour : pal::magenta).withAlpha(0.6));
            Shapes::missile(c, colour, contrast ? pal::white : pal::yellow, false);
            atlas.add(shot.name, std::move(c));
        } else {
            Canvas c(shot.size, shot.size);
            Shapes::orb(c, shot.size / 2.0, shot.size / 2.0, shot.size / 2.0 - 1, colour, shot.spikes, 0.3);
            atlas.add(shot.name, std::move(c));
        }
    }
    const std::string name = contrast ? "bullets_contrast" : "bullets";
    atlas.write(out, lang.prefix() + "ui/bullet/" + name + ".plist", lang.code + "_" + name + ".png");
}

} // namespace

void BulletArt::write(AssetOutput& out, const Language& lang)
{
    writeSheet(out, lang, false);
    writeSheet(out, lang, true);
}

} // namespace assetgen
