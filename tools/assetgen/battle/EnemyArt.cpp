/*
 * Draws five enemy pictures from fixed coordinates and saves each as a PNG of its own, without an
 * atlas. Each drawing function makes a canvas just large enough for its figure and paints from
 * back to front, so later shapes hide the joints of earlier ones. The functions share the ink
 * outline and the colour palette but no state. Only the write step knows about language and file
 * names.
 */
#include "battle/EnemyArt.h"

#include "common/AssetOutput.h"
#include "common/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Shared by the nighthawk's hull, tail and wing through shade(), so one change here recolours the
// whole jet.
constexpr Rgba kEnemy = Rgba::hex(0x5b5f7a);
} // namespace

// Fast grey jet with swept wings and a red canopy.
Canvas EnemyArt::nighthawk()
{
    Canvas c(110, 52);
    // The tail fin comes first so that the hull drawn next covers its root; the wing comes after
    // the hull and lies over it.
    c.polygon({{18, 8}, {34, 8}, {46, 24}, {30, 24}}, kEnemy.shade(-0.2), pal::ink, 2.5);
    c.polygon({{4, 28}, {92, 20}, {108, 27}, {92, 34}, {4, 34}}, kEnemy, pal::ink, 3);
    c.polygon({{40, 30}, {70, 30}, {44, 48}, {28, 48}}, kEnemy.shade(-0.25), pal::ink, 2.5);
    c.ellipse(80, 24, 12, 5, pal::red, pal::ink, 2);
    c.fillRect(10, 30, 60, 2, pal::magenta);
    return c;
}

// Heavy black bomber with twin engines and a bomb bay.
Canvas EnemyArt::blackhawk()
{
    Canvas c(124, 64);
    const Rgba body = Rgba::hex(0x2c2f3d);
    c.polygon({{10, 6}, {26, 6}, {38, 26}, {22, 26}}, body.shade(0.1), pal::ink, 2.5);
    c.roundRect(6, 24, 106, 20, 10, body, pal::ink, 3);
    c.polygon({{104, 26}, {122, 34}, {104, 42}}, body, pal::ink, 2.5);
    c.polygon({{36, 36}, {78, 36}, {58, 60}, {30, 60}}, body.shade(0.15), pal::ink, 2.5);
    c.ellipse(46, 52, 10, 5, pal::darkSteel, pal::ink, 2);
    c.ellipse(66, 52, 10, 5, pal::darkSteel, pal::ink, 2);
    c.fillRect(48, 40, 20, 4, pal::orange);
    c.ellipse(96, 30, 7, 4, pal::yellow, pal::ink, 1.5);
    return c;
}

// Small orange propeller plane: the cannon fodder.
Canvas EnemyArt::fodder()
{
    Canvas c(84, 48);
    c.polygon({{6, 10}, {18, 10}, {24, 24}, {10, 24}}, pal::orange.shade(-0.2), pal::ink, 2.5);
    c.roundRect(6, 20, 66, 14, 7, pal::orange, pal::ink, 3);
    c.polygon({{30, 24}, {54, 24}, {48, 44}, {28, 44}}, pal::orange.shade(-0.15), pal::ink, 2.5);
    c.ellipse(50, 20, 9, 5, pal::cyan.shade(0.3), pal::ink, 2);
    c.ellipse(76, 27, 3, 16, pal::steel.withAlpha(0.8), pal::ink, 1.5);
    // The hub goes on last to cover the place where the nose, ending at x 72, meets the
    // translucent propeller disc around x 76.
    c.circle(73, 27, 4, pal::ink);
    return c;
}

// Olive helicopter with a rotor bar and skids.
Canvas EnemyArt::helicopter()
{
    Canvas c(116, 64);
    c.fillRect(6, 6, 104, 5, pal::darkSteel);
    // The mast reaches down to y 22 while the cabin starts at y 20, so the cabin drawn next hides
    // its foot and leaves no gap.
    c.fillRect(56, 10, 5, 12, pal::ink);
    c.roundRect(44, 20, 58, 28, 14, pal::olive, pal::ink, 3);
    c.polygon({{4, 26}, {48, 28}, {48, 38}, {4, 32}}, pal::olive.shade(-0.2), pal::ink, 2.5);
    c.circle(8, 26, 8, pal::steel.withAlpha(0.6), pal::ink, 1.5);
    c.ellipse(88, 30, 10, 8, pal::cyan.shade(0.3), pal::ink, 2);
    c.line({50, 56}, {100, 56}, pal::ink, 3);
    c.line({60, 48}, {58, 56}, pal::ink, 2.5);
    c.line({90, 48}, {92, 56}, pal::ink, 2.5);
    return c;
}

// A spiked red drone that spins as it dives.
Canvas EnemyArt::creeper()
{
    Canvas c(56, 56);
    std::vector<Pt> spikes;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points 22.5 degrees apart alternate between radius 27 and 18, which makes eight
        // spikes.
        const double a = i * kPi / 8;
        const double r = (i % 2 == 0) ? 27 : 18;
        // Sine for x and minus cosine for y start at the top and go clockwise, as y grows
        // downwards: point 0 is (28, 1) and point 4 is (55, 28).
        spikes.push_back({28 + r * std::sin(a), 28 - r * std::cos(a)});
    }
    c.polygon(spikes, pal::red, pal::ink, 2.5);
    c.circle(28, 28, 13, pal::darkSteel, pal::ink, 2.5);
    c.circle(28, 28, 6, pal::yellow);
    return c;
}

void EnemyArt::write(AssetOutput& out, const Language& lang)
{
    // The number in the file name is the only link between a picture and its enemy kind, and it
    // does not follow the order of the functions above. Swapping two names swaps the pictures in
    // the game.
    const std::string dir = lang.prefix() + "ui/enemy/";
    out.png(dir + "npc07.png", nighthawk());
    out.png(dir + "npc09.png", blackhawk());
    out.png(dir + "npc03.png", fodder());
    out.png(dir + "npc04.png", helicopter());
    out.png(dir + "npc01.png", creeper());
}

} // namespace assetgen
