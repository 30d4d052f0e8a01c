/*
 * Renders each row of a sequence table into numbered frames and packs them all into one sheet. A
 * row becomes either a series of fireballs or a spreading ring, both driven by a progress value
 * from 0 to 1.
 */
#include "battle/ExplosionArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/Shapes.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Animation name prefix, frame count, picture size and colour, as the effect table plays them.
struct Sequence {
    const char* prefix;
    // Must be at least 2, because the progress value is divided by frames - 1.
    int frames;
    int size;
    Rgba hot;
    bool ring;
};
constexpr Sequence kSequences[] = {
    {"bullet_blow_", 14, 150, pal::orange, false},
    {"expolde_1_", 5, 56, pal::yellow, false},
    {"expolde_2_", 5, 100, pal::orange, false},
    {"expolde_3_", 9, 116, pal::red.shade(0.2), false},
    {"expolde_4_", 5, 100, pal::cyan, true},
};

} // namespace

void ExplosionArt::write(AssetOutput& out)
{
    AtlasPacker atlas;
    // All frames of a sequence share one seed and the next sequence takes the next number, so the
    // five rows use 11 to 15. Inserting a row shifts the seeds of those after it.
    std::uint64_t seed = 11;
    for (const Sequence& s : kSequences) {
        for (int f = 1; f <= s.frames; ++f) {
            Canvas c(s.size, s.size);
            const double t = (f - 1.0) / (s.frames - 1.0);
            if (s.ring) {
                // The fill is fully transparent, so only the outline shows. At size 100 the radius
                // grows from 15 to 48 while the line thins from 10 to 2, which keeps the last ring
                // inside the canvas.
                c.circle(s.size / 2.0, s.size / 2.0, s.size * (0.15 + 0.33 * t), s.hot.withAlpha(0.0),
                         s.hot.withAlpha(1.0 - t * 0.8), 8 * (1 - t) + 2);
                c.glow(s.size / 2.0, s.size / 2.0, s.size * 0.3 * (1 - t) + 4, pal::white.withAlpha(1 - t));
            } else {
                Shapes::fireball(c, t, seed, s.hot);
            }
            atlas.add(std::string(s.prefix) + std::to_string(f) + ".png", std::move(c));
        }
        ++seed;
    }
    atlas.write(out, "anims/expolde.plist", "expolde.png");
}

} // namespace assetgen
