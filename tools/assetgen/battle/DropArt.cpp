/*
 * Draws a turning coin and a power pickup on their own canvases, hands each canvas over to one
 * atlas and writes that atlas for the given language.
 */
#include "battle/DropArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"

#include <cmath>
#include <string>

namespace assetgen {

void DropArt::write(AssetOutput& out, const Language& lang)
{
    AtlasPacker atlas;
    // A coin seen turning: its width follows a cosine over five frames.
    for (int f = 1; f <= 5; ++f) {
        Canvas c(56, 56);
        // Steps of 36 degrees give widths of about 1, 0.81, 0.31, 0.31 and 0.81, so frame 5 leads
        // smoothly back into frame 1.
        const double squash = std::max(0.18, std::fabs(std::cos((f - 1) * 3.14159265 / 5)));
        c.ellipse(28, 28, 25 * squash, 25, pal::gold, pal::ink, 3);
        c.ellipse(28, 28, 17 * squash, 17, pal::yellow);
        // The bar shows on frames 1, 2 and 5 only; the narrow frames leave it out.
        if (squash > 0.5) {
            c.fillRect(28 - 3 * squash, 16, 6 * squash, 24, pal::gold.shade(-0.2));
        }
        atlas.add("gold_coin_" + std::to_string(f) + ".png", std::move(c));
    }
    Canvas power(44, 44);
    power.glow(22, 22, 22, pal::cyan.withAlpha(0.7));
    power.circle(22, 22, 16, pal::blue, pal::ink, 3);
    power.polygon({{25, 8}, {14, 24}, {21, 24}, {18, 36}, {30, 19}, {23, 19}}, pal::yellow, pal::ink, 1.5);
    atlas.add("icon_power.png", std::move(power));
    atlas.write(out, lang.prefix() + "ui/drop/drops.plist", lang.code + "_drops.png");
}

} // namespace assetgen
