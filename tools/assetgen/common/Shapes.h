#pragma once

#include "common/Canvas.h"

namespace assetgen {

class Noise;

// Reusable flat-vector pieces shared by several atlases.
class Shapes {
public:
    // A glowing orb with a dark ring, readable on light and dark skies.
    static void orb(const Canvas& c, double cx, double cy, double r, const Rgba& colour, int spikes, double turn,
                    double glow = 0.9);
    // A missile; nose up when `up`, else nose down.
    static void missile(const Canvas& c, const Rgba& body, const Rgba& fin, bool up);
    // A fireball puff: t in 0..1 runs from a bright flash to fading smoke.
    static void fireball(const Canvas& c, double t, std::uint64_t seed, const Rgba& hot);
    // A jagged bolt from the top centre to the bottom.
    static void bolt(const Canvas& c, double width, const Rgba& colour, std::uint64_t seed);
    // A five-pointed star.
    static void star(const Canvas& c, double cx, double cy, double r, const Rgba& fill, double lineWidth);
};

} // namespace assetgen
