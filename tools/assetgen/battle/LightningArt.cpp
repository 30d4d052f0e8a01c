/*
 * Builds four frames each of a warning sign, two kinds of bolt and two ground glows in a single
 * loop, then writes them as one atlas per language. The frame number drives the blinking, the bolt
 * seeds and the growth of the glows.
 */
#include "battle/LightningArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/Shapes.h"

#include <string>

namespace assetgen {

void LightningArt::write(AssetOutput& out, const Language& lang)
{
    AtlasPacker atlas;
    for (int f = 1; f <= 4; ++f) {
        const std::string n = std::to_string(f) + ".png";
        Canvas warn(72, 64);
        // Odd frames are at full strength and even ones at 0.6, so the sign blinks; the ink
        // outline and exclamation mark stay solid.
        const double a = (f % 2 == 1) ? 1.0 : 0.6;
        warn.glow(36, 36, 34, pal::red.withAlpha(0.5 * a));
        warn.polygon({{36, 4}, {68, 60}, {4, 60}}, pal::yellow.withAlpha(a), pal::ink, 4);
        warn.fillRect(32, 22, 8, 22, pal::ink);
        warn.fillRect(32, 48, 8, 7, pal::ink);
        atlas.add("lightning_warning_" + n, std::move(warn));

        Canvas thin(48, 330);
        // The frame is part of the seed, 101 to 104 here and 201 to 204 for the thick bolt, so no
        // two bolts are drawn from the same one.
        Shapes::bolt(thin, 7, pal::cyan, 100 + f);
        atlas.add("thunder_1_" + n, std::move(thin));
        Canvas thick(72, 330);
        Shapes::bolt(thick, 11, Rgba::hex(0xc07bff), 200 + f);
        atlas.add("thunder_2_" + n, std::move(thick));

        Canvas glow1(160, 64);
        // Frame 4 reaches half-axes of 78 and 22, still inside the 160 by 64 canvas. A faster
        // growth needs a wider canvas.
        glow1.ellipse(80, 32, 70 + f * 2, 18 + f, pal::cyan.withAlpha(0.35));
        glow1.ellipse(80, 32, 40 + f * 3, 9, pal::white.withAlpha(0.85));
        atlas.add("thunder_light_1_" + n, std::move(glow1));
        Canvas glow2(190, 72);
        glow2.ellipse(95, 36, 84 + f * 2, 22 + f, Rgba::hex(0xc07bff).withAlpha(0.4));
        glow2.ellipse(95, 36, 50 + f * 3, 11, pal::white.withAlpha(0.85));
        atlas.add("thunder_light_2_" + n, std::move(glow2));
    }
    atlas.write(out, lang.prefix() + "ui/boss/lightning.plist", lang.code + "_lightning.png");
}

} // namespace assetgen
