/*
 * Builds each boss from a row of looks: it draws the body, two wings, a gun and a core, packs them
 * into an atlas and writes a skeleton that joins them again. The drawing functions derive their
 * shapes from the body size, so a larger row gives a larger boss with the same proportions. The
 * pixel sizes of the finished canvases go on to the skeleton, which places the bones by them.
 * Atlas and skeleton depend on the same picture names and must change together.
 */
#include "bosses/BossArt.h"

#include "bosses/BossSkeleton.h"
#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Each boss larger and fiercer than the last; colours keep them apart at a glance.
constexpr BossArt::Look kLooks[6] = {
    {150, 70, Rgba::hex(0x5f6b7a), pal::orange, 1, 0},
    {170, 78, Rgba::hex(0x3d6e5a), pal::yellow, 2, 1},
    {180, 84, Rgba::hex(0x45507e), pal::cyan, 2, 2},
    {196, 88, Rgba::hex(0x7a3b3b), pal::yellow, 3, 3},
    {210, 94, Rgba::hex(0x4b3a6e), Rgba::hex(0xc07bff), 3, 0},
    {230, 100, Rgba::hex(0x2d2f36), pal::red, 4, 3},
};

// Draws back to front from fractions of the body size; only outlines, the trim bar and rivets have
// fixed sizes.
Canvas body(const BossArt::Look& l, int index)
{
    Canvas c(l.width, l.height);
    const double w = l.width;
    const double h = l.height;
    c.roundRect(4, h * 0.18, w - 8, h * 0.64, h * 0.3, l.hull, pal::ink, 4);
    c.polygon({{w * 0.25, h * 0.2}, {w * 0.5, 3}, {w * 0.75, h * 0.2}}, l.hull.shade(0.15), pal::ink, 3);
    c.fillRect(w * 0.12, h * 0.46, w * 0.76, 5, l.trim);
    // Rivets count the boss number, so bosses sharing a silhouette still differ.
    for (int i = 0; i < index; ++i) {
        // Spreads the rivets from 0.2 to 0.8 of the width: boss 3 has them at 0.2, 0.5 and 0.8.
        // For boss 1 the divisor would be 0, so it is raised to 1 and the single rivet sits at
        // 0.2.
        c.circle(w * 0.2 + i * (w * 0.6) / std::max(1, index - 1 + (index == 1)), h * 0.66, 3, l.trim);
    }
    c.ellipse(w * 0.5, h * 0.34, w * 0.12, h * 0.1, pal::cyan.shade(0.2), pal::ink, 2.5);
    return c;
}

// Every style is drawn as a right wing with its root at the left edge. The left wing is the same
// drawing mirrored, so a new style needs only one shape.
Canvas wing(const BossArt::Look& l, bool left)
{
    const double w = l.width * 0.55;
    const double h = l.height * 0.8;
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (left) {
        // Moving to the right edge before flipping maps x to w - x, so the root at 2 lands at w -
        // 2. Flipping alone would push the wing off the canvas.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    switch (l.wingStyle) {
    case 0:
        c.polygon({{2, h * 0.25}, {w - 2, h * 0.55}, {w - 10, h * 0.8}, {2, h * 0.6}}, l.hull.shade(-0.15), pal::ink, 3);
        break;
    case 1:
        c.roundRect(2, h * 0.2, w - 4, h * 0.5, 6, l.hull.shade(-0.15), pal::ink, 3);
        c.fillRect(w * 0.6, h * 0.2, 6, h * 0.5, l.trim);
        break;
    case 2:
        c.polygon({{2, h * 0.4}, {w * 0.6, h * 0.35}, {w * 0.6, h * 0.55}, {2, h * 0.6}}, l.hull.shade(-0.15), pal::ink, 3);
        c.circle(w * 0.72, h * 0.45, h * 0.3, l.hull, pal::ink, 3);
        c.circle(w * 0.72, h * 0.45, h * 0.12, l.trim);
        break;
    // Serves style 3 and any other number, so an unknown style still gets a wing.
    default:
        c.polygon({{2, h * 0.3}, {w - 2, h * 0.05}, {w * 0.7, h * 0.5}, {w - 2, h * 0.95}, {2, h * 0.7}},
                  l.hull.shade(-0.15), pal::ink, 3);
        c.fillRect(w * 0.2, h * 0.46, w * 0.4, 4, l.trim);
        break;
    }
    cairo_restore(cr);
    return c;
}

Canvas gun(const BossArt::Look& l)
{
    const int barrel = 12;
    // Room for each barrel and its gap plus 20 for the margins: one barrel gives 38 units, four
    // give 92.
    Canvas c(l.guns * (barrel + 6) + 20, 60);
    const double w = c.width();
    c.roundRect(4, 2, w - 8, 22, 8, l.hull.shade(-0.25), pal::ink, 3);
    for (int i = 0; i < l.guns; ++i) {
        const double x = 10 + i * (barrel + 6);
        // Barrels start at y 18, inside the housing that ends at 24, and hang downwards, with the
        // trim band near the muzzle.
        c.roundRect(x, 18, barrel, 40, 3, pal::steel, pal::ink, 2.5);
        c.fillRect(x, 50, barrel, 6, l.trim);
    }
    return c;
}

// The same 40-unit size for all bosses; only the colour differs, which is why its size is not
// passed to the skeleton.
Canvas core(const BossArt::Look& l)
{
    Canvas c(40, 40);
    c.glow(20, 20, 20, l.trim.withAlpha(0.8));
    c.circle(20, 20, 10, l.trim, pal::ink, 2.5);
    c.circle(20, 20, 4, pal::white);
    return c;
}

} // namespace

void BossArt::writeBoss(AssetOutput& out, const Language& lang, int index, const Look& look)
{
    const std::string name = "boss" + std::to_string(index);
    AtlasPacker atlas;
    Canvas b = body(look, index);
    Canvas wl = wing(look, true);
    Canvas wr = wing(look, false);
    Canvas g = gun(look);
    // The sizes must be read before the canvases are moved into the atlas. One wing's size is
    // enough, as both have the same.
    BossSkeleton::Sizes sizes{b.width(), b.height(), wl.width(), wl.height(), g.width(), g.height()};
    atlas.add(name + "_body.png", std::move(b));
    atlas.add(name + "_wing_l.png", std::move(wl));
    atlas.add(name + "_wing_r.png", std::move(wr));
    atlas.add(name + "_gun.png", std::move(g));
    atlas.add(name + "_core.png", core(look));
    const std::string dir = lang.prefix() + "ui/boss/";
    atlas.write(out, dir + name + ".plist", lang.code + "_" + name + ".png");
    // Uses the same name as the atlas, because the skeleton refers to name.plist and to the
    // pictures added above.
    out.text(dir + name + ".ExportJson", BossSkeleton::json(name, index, sizes));
}

void BossArt::write(AssetOutput& out, const Language& lang)
{
    for (int i = 1; i <= 6; ++i) {
        // The bosses count from 1 in file names and rivets, the table from 0.
        writeBoss(out, lang, i, kLooks[i - 1]);
    }
}

} // namespace assetgen
