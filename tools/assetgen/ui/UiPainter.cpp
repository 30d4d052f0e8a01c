/*
 * Draws the panels, buttons, banners, badges and icons that the screens are put together from.
 * Functions that return a Canvas start a new one of the given size, while badge() and icon() paint
 * onto the caller's; iconButton() joins the two by laying an icon over a badge. No state is kept
 * between calls, so the result depends only on the arguments and the language's text style. Shapes
 * are laid from back to front, and many rely on a later one to hide part of an earlier one, so the
 * order of drawing calls matters.
 */
#include "ui/UiPainter.h"

#include "common/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Canvas UiPainter::button(int w, int h, const std::string& label, const Rgba& colour, bool pressed,
                         const Language& lang)
{
    Canvas c(w, h);
    // How much of the dark base shows below the face. At rest the face starts at y = 2 and leaves
    // 5 pixels of base; pressed it starts at 5 and leaves 2. The base itself doesn't move, so the
    // face seems to sink by 3 pixels.
    const double drop = pressed ? 2 : 5;
    c.roundRect(2, 5, w - 4, h - 7, h * 0.35, colour.shade(-0.45), pal::ink, 3);
    c.roundRect(2, 2 + (5 - drop), w - 4, h - 9, h * 0.35, pressed ? colour.shade(-0.15) : colour, pal::ink, 3);
    c.roundRect(10, 6 + (5 - drop), w - 20, (h - 9) * 0.3, h * 0.15, pal::white.withAlpha(pressed ? 0.15 : 0.3));
    // An empty label gives a bare button face.
    if (!label.empty()) {
        // The text starts at 42% of the height, 25.2 px on a button 60 high, and only shrinks from
        // there, stopping once it is at 10 px or less.
        double px = h * 0.42;
        TextStyle style = lang.style(px, pal::white, pal::ink, 3);
        // Clear of the rounded ends, so a long label never touches them.
        while (Canvas::measure(label, style) > w - 28 && style.px > 10) {
            style.px -= 1;
        }
        // The label follows the face down by half its travel: on a button 40 high it is centred at
        // y = 19, or 20.5 when pressed.
        c.text(label, w / 2.0, (h - 4) / 2.0 + (5 - drop) / 2.0 + 1, style);
    }
    return c;
}

void UiPainter::badge(const Canvas& c, double cx, double cy, double r, const Rgba& colour)
{
    // A darker disc 2 pixels lower shows as a rim under the main one, which must be drawn after
    // it. The pale ellipse is the shine on the upper half.
    c.circle(cx, cy + 2, r, colour.shade(-0.45), pal::ink, 3);
    c.circle(cx, cy, r, colour, pal::ink, 3);
    c.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.28, pal::white.withAlpha(0.3));
}

Canvas UiPainter::iconButton(int size, Icon ic, const Rgba& colour, bool pressed)
{
    Canvas c(size, size);
    // The 4 pixels taken off leave room for the outline and the lower disc. A size of 60 gives a
    // radius of 26 centred at y = 29, and at rest the rim with its outline ends at 58.5.
    const double r = size / 2.0 - 4;
    const double dy = pressed ? 2 : 0;
    badge(c, size / 2.0, size / 2.0 - 1 + dy, r, pressed ? colour.shade(-0.2) : colour);
    // Uses the same offset as the badge, so the two move together when pressed. At 0.62 of the
    // radius the icon stays well within the disc.
    icon(c, ic, size / 2.0, size / 2.0 - 1 + dy, r * 0.62);
    return c;
}

Canvas UiPainter::panel(int w, int h, const std::string& title, const Language& lang)
{
    Canvas c(w, h);
    // A translucent shadow, 3 pixels lower than the panel, goes down first so that only its bottom
    // edge remains visible. The lighter rim is set 8 pixels inside the panel's edge.
    c.roundRect(3, 6, w - 6, h - 9, 22, pal::ink.withAlpha(0.6));
    c.roundRect(3, 3, w - 6, h - 9, 22, pal::panel, pal::ink, 4);
    c.roundRect(11, 11, w - 22, h - 25, 16, pal::panel, pal::panelLight, 3);
    // Without a title the panel has no ribbon.
    if (!title.empty()) {
        // The width is measured at 28 px although the title is drawn at 26, which adds a little
        // slack to the 60 pixels of padding. The ribbon's tips reach 14 pixels further on each
        // side: on a panel 420 wide the cap is 380 and the tips end 6 pixels from the edges. The
        // cap narrows only the ribbon; the title keeps its size.
        const double bw = std::min(w - 40.0, Canvas::measure(title, lang.style(28)) + 60);
        // clang-format off
        c.polygon({{w / 2.0 - bw / 2 - 14, 8}, {w / 2.0 + bw / 2 + 14, 8}, {w / 2.0 + bw / 2, 28},
                   {w / 2.0 + bw / 2 + 14, 48}, {w / 2.0 - bw / 2 - 14, 48}, {w / 2.0 - bw / 2, 28}},
                  // clang-format on
                  pal::orange, pal::ink, 3);
        c.text(title, w / 2.0, 28, lang.style(26));
    }
    return c;
}

Canvas UiPainter::banner(int w, int h, const std::string& text, const Rgba& colour, const Language& lang, double px)
{
    Canvas c(w, h);
    c.roundRect(2, 2, w - 4, h - 4, h * 0.3, colour, pal::ink, 3);
    TextStyle style = lang.style(px);
    // `px` is the largest size the text may have. It shrinks until 6 pixels remain free on each
    // side or the size is down to 10 or less.
    while (Canvas::measure(text, style) > w - 12 && style.px > 10) {
        style.px -= 1;
    }
    c.text(text, w / 2.0, h / 2.0, style);
    return c;
}

// Points are given as multiples of r around (cx, cy), with y growing downwards, so one description
// serves each size. Many outlines have a fixed width in pixels and look heavier on small icons.
// There is no default case: a new Icon value draws nothing until it gets its own case, and
// compilers that check enum switches can point out the gap.
void UiPainter::icon(const Canvas& c, Icon ic, double cx, double cy, double r)
{
    const Rgba w = pal::white;
    switch (ic) {
    case Icon::Coin:
        c.circle(cx, cy, r, pal::gold, pal::ink, 2.5);
        c.circle(cx, cy, r * 0.62, pal::yellow);
        c.fillRect(cx - r * 0.12, cy - r * 0.45, r * 0.24, r * 0.9, pal::gold.shade(-0.25));
        break;
    case Icon::Missile:
        // The red head comes first, so the end of the cream body covers its base.
        c.polygon({{cx + r * 0.9, cy - r * 0.9}, {cx + r * 0.3, cy + r * 0.1}, {cx - r * 0.1, cy - r * 0.3}},
                  pal::red, pal::ink, 2);
        c.line({cx - r * 0.8, cy + r * 0.8}, {cx + r * 0.5, cy - r * 0.5}, pal::cream, r * 0.42);
        c.circle(cx - r * 0.75, cy + r * 0.75, r * 0.25, pal::orange);
        break;
    case Icon::Fire:
        // clang-format off
        c.polygon({{cx, cy - r}, {cx + r * 0.75, cy + r * 0.1}, {cx + r * 0.5, cy + r * 0.9}, {cx - r * 0.5, cy + r * 0.9},
                   {cx - r * 0.75, cy + r * 0.1}, {cx - r * 0.2, cy - r * 0.2}},
                  // clang-format on
                  pal::orange, pal::ink, 2);
        c.circle(cx, cy + r * 0.4, r * 0.38, pal::yellow);
        break;
    case Icon::Thunder:
    // Thunder and Power share one bolt, so a change to it shows in both.
    case Icon::Power:
        // clang-format off
        c.polygon({{cx + r * 0.2, cy - r}, {cx - r * 0.6, cy + r * 0.15}, {cx - r * 0.05, cy + r * 0.15},
                   {cx - r * 0.25, cy + r}, {cx + r * 0.6, cy - r * 0.2}, {cx + r * 0.05, cy - r * 0.2}},
                  // clang-format on
                  pal::yellow, pal::ink, 2);
        break;
    case Icon::Pause:
        c.roundRect(cx - r * 0.6, cy - r * 0.7, r * 0.42, r * 1.4, 3, w, pal::ink, 2);
        c.roundRect(cx + r * 0.18, cy - r * 0.7, r * 0.42, r * 1.4, 3, w, pal::ink, 2);
        break;
    case Icon::Play:
        c.polygon({{cx - r * 0.5, cy - r * 0.75}, {cx + r * 0.8, cy}, {cx - r * 0.5, cy + r * 0.75}}, w, pal::ink, 2);
        break;
    case Icon::Cart:
        // clang-format off
        c.polygon({{cx - r, cy - r * 0.6}, {cx + r * 0.9, cy - r * 0.4}, {cx + r * 0.6, cy + r * 0.35},
                   {cx - r * 0.6, cy + r * 0.35}},
                  // clang-format on
                  w, pal::ink, 2);
        c.circle(cx - r * 0.4, cy + r * 0.75, r * 0.2, w, pal::ink, 2);
        c.circle(cx + r * 0.45, cy + r * 0.75, r * 0.2, w, pal::ink, 2);
        break;
    case Icon::Gear:
        // Eight spokes, 45 degrees apart, run from the centre. The disc of 0.7 r drawn over them
        // leaves only their outer ends as teeth.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            c.line({cx, cy}, {cx + r * std::cos(a), cy + r * std::sin(a)}, w, r * 0.4);
        }
        c.circle(cx, cy, r * 0.7, w, pal::ink, 2);
        // The hub is painted and not cut out, so it stays dark steel on a background of another
        // colour.
        c.circle(cx, cy, r * 0.28, pal::darkSteel);
        break;
    case Icon::Wrench:
        c.line({cx - r * 0.7, cy + r * 0.7}, {cx + r * 0.35, cy - r * 0.35}, w, r * 0.4);
        c.circle(cx + r * 0.45, cy - r * 0.45, r * 0.45, w, pal::ink, 2);
        c.circle(cx + r * 0.6, cy - r * 0.6, r * 0.2, pal::darkSteel);
        break;
    case Icon::List:
        for (int i = 0; i < 3; ++i) {
            // The three rows lie at -0.6 r, 0 and +0.6 r, each a dot with a bar beside it.
            c.circle(cx - r * 0.65, cy - r * 0.6 + i * r * 0.6, r * 0.15, w);
            c.line({cx - r * 0.35, cy - r * 0.6 + i * r * 0.6}, {cx + r * 0.8, cy - r * 0.6 + i * r * 0.6}, w, r * 0.25);
        }
        break;
    case Icon::Home:
        // clang-format off
        c.polygon({{cx, cy - r * 0.9}, {cx + r * 0.9, cy}, {cx + r * 0.6, cy}, {cx + r * 0.6, cy + r * 0.8},
                   {cx - r * 0.6, cy + r * 0.8}, {cx - r * 0.6, cy}, {cx - r * 0.9, cy}},
                  // clang-format on
                  w, pal::ink, 2);
        break;
    case Icon::Back:
        // clang-format off
        c.polygon({{cx - r * 0.9, cy}, {cx, cy - r * 0.8}, {cx, cy - r * 0.35}, {cx + r * 0.85, cy - r * 0.35},
                   {cx + r * 0.85, cy + r * 0.35}, {cx, cy + r * 0.35}, {cx, cy + r * 0.8}},
                  // clang-format on
                  w, pal::ink, 2);
        break;
    case Icon::Plus:
        c.roundRect(cx - r * 0.8, cy - r * 0.22, r * 1.6, r * 0.44, 3, w, pal::ink, 2);
        c.roundRect(cx - r * 0.22, cy - r * 0.8, r * 0.44, r * 1.6, 3, w, pal::ink, 2);
        break;
    case Icon::Lock:
        // The shackle is a full ring with a clear middle. The body, drawn next from 0.15 r above
        // the centre, hides its lower part.
        c.circle(cx, cy - r * 0.25, r * 0.5, pal::darkSteel.withAlpha(0), pal::steel, r * 0.22);
        c.roundRect(cx - r * 0.75, cy - r * 0.15, r * 1.5, r * 1.1, r * 0.2, pal::gold, pal::ink, 2);
        c.circle(cx, cy + r * 0.3, r * 0.16, pal::ink);
        break;
    case Icon::Gift:
        c.roundRect(cx - r * 0.8, cy - r * 0.3, r * 1.6, r * 1.1, 3, pal::red, pal::ink, 2);
        c.fillRect(cx - r * 0.14, cy - r * 0.3, r * 0.28, r * 1.1, pal::gold);
        c.ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.2, pal::gold, pal::ink, 2);
        c.ellipse(cx + r * 0.35, cy - r * 0.5, r * 0.35, r * 0.2, pal::gold, pal::ink, 2);
        break;
    case Icon::Skull:
        c.circle(cx, cy - r * 0.15, r * 0.8, pal::cream, pal::ink, 2);
        c.roundRect(cx - r * 0.45, cy + r * 0.3, r * 0.9, r * 0.55, 3, pal::cream, pal::ink, 2);
        c.circle(cx - r * 0.32, cy - r * 0.15, r * 0.22, pal::ink);
        c.circle(cx + r * 0.32, cy - r * 0.15, r * 0.22, pal::ink);
        break;
    case Icon::Heart:
        // The lobes get an outline width of 0 and the triangle has none, because outlines round
        // the separate parts would show as lines across the joined heart.
        c.circle(cx - r * 0.4, cy - r * 0.25, r * 0.45, pal::red, pal::ink, 0);
        c.circle(cx + r * 0.4, cy - r * 0.25, r * 0.45, pal::red, pal::ink, 0);
        c.polygon({{cx - r * 0.85, cy - r * 0.1}, {cx + r * 0.85, cy - r * 0.1}, {cx, cy + r * 0.85}}, pal::red);
        break;
    case Icon::Clock:
        c.circle(cx, cy, r * 0.85, w, pal::ink, 2);
        // The long hand points up and the short one right: three o'clock.
        c.line({cx, cy}, {cx, cy - r * 0.55}, pal::ink, 2.5);
        c.line({cx, cy}, {cx + r * 0.4, cy}, pal::ink, 2.5);
        break;
    case Icon::Star:
        Shapes::star(c, cx, cy, r, pal::yellow, 2);
        break;
    case Icon::Close:
        c.line({cx - r * 0.6, cy - r * 0.6}, {cx + r * 0.6, cy + r * 0.6}, w, r * 0.38);
        c.line({cx + r * 0.6, cy - r * 0.6}, {cx - r * 0.6, cy + r * 0.6}, w, r * 0.38);
        break;
    case Icon::Retry:
        // Zero alpha keeps the middle of the ring clear, so the background shows through; the
        // triangle adds the arrowhead at its upper right.
        c.circle(cx, cy, r * 0.65, w.withAlpha(0), w, r * 0.3);
        c.polygon({{cx + r * 0.35, cy - r * 0.95}, {cx + r * 0.95, cy - r * 0.55}, {cx + r * 0.3, cy - r * 0.25}}, w);
        break;
    case Icon::Check:
        // clang-format off
        c.polygon({{cx - r * 0.8, cy}, {cx - r * 0.45, cy - r * 0.35}, {cx - r * 0.15, cy + r * 0.05},
                   {cx + r * 0.6, cy - r * 0.75}, {cx + r * 0.9, cy - r * 0.4}, {cx - r * 0.15, cy + r * 0.7}},
                  // clang-format on
                  pal::green, pal::ink, 2);
        break;
    }
}

} // namespace assetgen
