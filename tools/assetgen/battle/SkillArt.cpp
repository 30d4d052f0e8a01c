/*
 * Draws three animated battle effects frame by frame and packs them into one atlas per language.
 * Each effect has a function that turns a frame number, counted from 1, into a finished canvas,
 * and the loops in the write step decide how many frames exist. Only the banner needs the
 * language, for its text and font style.
 */
#include "battle/SkillArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/Shapes.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas fireRain(int frame)
{
    Canvas c(64, 128);
    // A falling meteor: the trail flickers from frame to frame.
    for (int i = 0; i < 6; ++i) {
        // Each puff is pushed down by 0, 3 or 6 units in turn. Puff 0 gets 3, 6, 0 on frames 1 to
        // 3, and its neighbours are one step ahead.
        const double y = 8 + i * 14 + ((frame + i) % 3) * 3;
        const double r = 8 + i * 2.2;
        c.circle(32 + std::sin(frame + i) * 3, y, r, pal::orange.withAlpha(0.25 + i * 0.08));
    }
    // The head is painted after the trail and hides the lowest puffs, which are the largest and
    // most opaque.
    c.circle(32, 100, 22, pal::orange, pal::red, 3);
    c.circle(32, 102, 14, pal::yellow);
    c.circle(32, 104, 7, pal::white);
    return c;
}

Canvas thunderBall(int frame)
{
    Canvas c(160, 160);
    // 1..4 gather, 5..7 crackle, 8..10 burst.
    double r = 70;
    double alpha = 1;
    if (frame <= 4) {
        // The radius grows through 32, 44, 56 and 68 and so runs almost evenly into the steady 70
        // of frames 5 to 7.
        r = 20 + frame * 12;
    } else if (frame >= 8) {
        // Radius 74, 78 and 82 with opacity 0.72, 0.44 and 0.16. A further frame would make the
        // opacity negative, so more frames need a smaller step.
        r = 70 + (frame - 7) * 4;
        alpha = 1.0 - (frame - 7) * 0.28;
    }
    c.glow(80, 80, r + 8, pal::cyan.withAlpha(0.7 * alpha));
    c.circle(80, 80, r * 0.6, pal::blue.shade(0.2).withAlpha(alpha), pal::white.withAlpha(alpha), 3);
    for (int i = 0; i < 6; ++i) {
        // Six sparks stand 60 degrees apart and turn by 0.7 radians per frame. Their outer ends
        // lie 0.4 radians ahead of the inner ones, which slants them like a whirl.
        const double a = i * kPi / 3 + frame * 0.7;
        c.line({80 + r * 0.3 * std::cos(a), 80 + r * 0.3 * std::sin(a)},
               {80 + r * 0.95 * std::cos(a + 0.4), 80 + r * 0.95 * std::sin(a + 0.4)}, pal::white.withAlpha(alpha), 3);
    }
    c.circle(80, 80, r * 0.25, pal::white.withAlpha(alpha));
    return c;
}

Canvas rushTime(int frame, const Language& lang)
{
    Canvas c(360, 110);
    // The text swells through 0.73, 0.86 and 0.99, then alternates between 1.0 on even frames and
    // 0.92 on odd ones.
    const double pulse = frame <= 3 ? 0.6 + frame * 0.13 : (frame % 2 == 0 ? 1.0 : 0.92);
    for (int i = 0; i < 6; ++i) {
        const double y = 20 + i * 14;
        // Speed lines jump 23 units per frame and wrap at 60. The panel is drawn over them, so
        // only the parts sticking out past its edge show.
        c.fillRect(10 + (i * 37 + frame * 23) % 60, y, 90, 4, pal::white.withAlpha(0.6));
    }
    c.polygon({{30, 20}, {350, 14}, {330, 96}, {10, 90}}, pal::red, pal::ink, 4);
    c.polygon({{40, 26}, {340, 22}, {336, 34}, {36, 38}}, pal::red.shade(0.3));
    c.text(lang.pick("RUSH TIME!", "急速模式!"), 180, 55, lang.style(44 * pulse, pal::yellow, pal::ink, 4));
    return c;
}

} // namespace

void SkillArt::write(AssetOutput& out, const Language& lang)
{
    AtlasPacker atlas;
    for (int f = 1; f <= 6; ++f) {
        atlas.add("firerain_" + std::to_string(f) + ".png", fireRain(f));
    }
    for (int f = 1; f <= 10; ++f) {
        atlas.add("thunder_ball_" + std::to_string(f) + ".png", thunderBall(f));
    }
    for (int f = 1; f <= 7; ++f) {
        atlas.add("rush_time_" + std::to_string(f) + ".png", rushTime(f, lang));
    }
    atlas.write(out, lang.prefix() + "ui/bullet/skills.plist", lang.code + "_skills.png");
}

} // namespace assetgen
