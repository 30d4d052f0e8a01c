/*
 * Draws five vector pieces onto a canvas that the caller owns: an orb, a missile, an explosion
 * puff, a lightning bolt and a star. The methods are static and keep nothing between calls, so a
 * picture depends on the arguments alone. Polygons, circles and boxes go through Canvas, while the
 * missile's half turn and the bolt's strokes use its cairo context directly. Later shapes cover
 * earlier ones, so the order of the draw calls is part of each design. Where randomness is wanted,
 * the caller passes a seed.
 */
#include "common/Shapes.h"

#include "common/Noise.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Shapes::orb(const Canvas& c, double cx, double cy, double r, const Rgba& colour, int spikes, double turn,
                 double glow)
{
    // A strong halo and a white rim keep enemy shots visible on every sky.
    c.glow(cx, cy, r, colour.withAlpha(glow));
    if (spikes > 0) {
        std::vector<Pt> points;
        // Outer and inner corners alternate, so n spikes need 2n points, pi / n apart: 4 spikes
        // give 8 points at 45 degree steps. Taking sin for x and minus cos for y makes angle 0
        // point straight up, and a growing turn rotates clockwise.
        for (int i = 0; i < spikes * 2; ++i) {
            const double a = turn + i * kPi / spikes;
            const double rr = (i % 2 == 0) ? r * 0.92 : r * 0.55;
            points.push_back({cx + rr * std::sin(a), cy - rr * std::cos(a)});
        }
        c.polygon(points, colour, pal::ink, 2);
    }
    // The white disc has to come before the coloured one, which is 0.07 r smaller and leaves the
    // rim showing.
    c.circle(cx, cy, r * 0.62, pal::white, pal::white, 0);
    c.circle(cx, cy, r * 0.55, colour, pal::ink, 2.5);
    c.circle(cx, cy, r * 0.3, pal::white);
    c.circle(cx - r * 0.12, cy - r * 0.12, r * 0.1, colour.shade(0.6));
}

void Shapes::missile(const Canvas& c, const Rgba& body, const Rgba& fin, bool up)
{
    const double w = c.width();
    const double h = c.height();
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (!up) {
        // Turning by pi about the origin alone would throw the drawing off the canvas. With the
        // translate first, a point (x, y) lands on (w - x, h - y), so the same coordinates serve
        // both directions.
        cairo_translate(cr, w, h);
        cairo_rotate(cr, kPi);
    }
    // clang-format off
    c.polygon({{w / 2 - w * 0.45, h * 0.95}, {w / 2 - w * 0.2, h * 0.7}, {w / 2 + w * 0.2, h * 0.7},
               {w / 2 + w * 0.45, h * 0.95}},
              // clang-format on
              fin, pal::ink, 1.5);
    // Drawn after the fins, so the body hides their inner part and just the tips stick out.
    c.roundRect(w / 2 - w * 0.22, h * 0.2, w * 0.44, h * 0.72, w * 0.2, body, pal::ink, 1.5);
    c.polygon({{w / 2 - w * 0.22, h * 0.26}, {w / 2, 1}, {w / 2 + w * 0.22, h * 0.26}}, fin, pal::ink, 1.5);
    c.fillRect(w / 2 - w * 0.22, h * 0.5, w * 0.44, h * 0.06, pal::white.withAlpha(0.7));
    cairo_restore(cr);
}

void Shapes::fireball(const Canvas& c, double t, std::uint64_t seed, const Rgba& hot)
{
    // The number of random draws does not depend on t, so frames made with one seed keep their
    // puffs at the same angles and merely grow and fade.
    Noise noise(seed);
    const double cx = c.width() / 2.0;
    const double cy = c.height() / 2.0;
    const double maxR = std::min(cx, cy) * 0.95;
    // The square root makes the puff open fast and then slow down: the scale is 0.35 at t = 0,
    // already 0.675 at t = 0.25, and 1 at t = 1. A negative t would give NaN.
    const double grow = 0.35 + 0.65 * std::sqrt(t);
    // Dividing by 0.45 rather than 0.4 leaves about 0.11 of the smoke at t = 1.
    const double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.45;
    // Smoke first, then fire, then the white-hot core, each fading sooner.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * kPi / 9 + noise.range(0, 0.6);
        const double d = maxR * grow * noise.range(0.35, 0.6);
        c.circle(cx + d * std::cos(a), cy + d * std::sin(a), maxR * grow * noise.range(0.3, 0.45),
                 pal::darkSteel.withAlpha(0.75 * fade * std::min(1.0, t * 3)));
    }
    // Reaches zero near t = 0.77; the yellow core below is gone at 0.625 and the white one near
    // 0.45. The clamp keeps later frames from getting a negative alpha.
    const double fire = std::max(0.0, 1.0 - t * 1.3);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + noise.range(0, 0.8);
        const double d = maxR * grow * noise.range(0.2, 0.45);
        c.circle(cx + d * std::cos(a), cy + d * std::sin(a), maxR * grow * noise.range(0.28, 0.4),
                 hot.withAlpha(fire));
    }
    c.circle(cx, cy, maxR * grow * 0.4, pal::yellow.withAlpha(std::max(0.0, 1.0 - t * 1.6)));
    c.circle(cx, cy, maxR * grow * 0.22, pal::white.withAlpha(std::max(0.0, 1.0 - t * 2.2)));
}

void Shapes::bolt(const Canvas& c, double width, const Rgba& colour, std::uint64_t seed)
{
    Noise noise(seed);
    const double w = c.width();
    const double h = c.height();
    std::vector<Pt> path;
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        // The first point stays in the middle so the bolt leaves from a fixed spot; the other
        // twelve, the last included, may sway. Taking width off the half canvas leaves room for
        // the thick strokes.
        const double sway = (i == 0) ? 0 : noise.signedReal() * (w / 2 - width);
        path.push_back({w / 2 + sway, h * i / steps});
    }
    cairo_t* cr = c.cr();
    // One path is stroked three times, from wide and faint to thin and white: a width of 5 gives
    // lines of 11, 5 and 2. The points are fixed beforehand so the strokes lie exactly on each
    // other.
    for (int pass = 0; pass < 3; ++pass) {
        // clang-format off
        const double lw = width * (pass == 0 ? 2.2 : pass == 1 ? 1.0 : 0.4);
        const Rgba col = pass == 0 ? colour.withAlpha(0.35) : pass == 1 ? colour : pal::white;
        // clang-format on
        cairo_new_path(cr);
        cairo_move_to(cr, path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i) {
            cairo_line_to(cr, path[i].x, path[i].y);
        }
        c.setColor(col);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void Shapes::star(const Canvas& c, double cx, double cy, double r, const Rgba& fill, double lineWidth)
{
    std::vector<Pt> points;
    // Ten corners 36 degrees apart, tips on the even ones and notches at 0.45 r on the odd ones,
    // starting with a tip at the top.
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        points.push_back({cx + rr * std::sin(a), cy - rr * std::cos(a)});
    }
    c.polygon(points, fill, pal::ink, lineWidth);
}

} // namespace assetgen
