/*
 * Defines a colour as four doubles with compile-time helpers to build and vary it, and a set of
 * named opaque colours made with them. The helpers return a new value and leave the original as it
 * was, so the shared constants can be used as a starting point anywhere.
 */
#pragma once

#include <cstdint>

namespace assetgen {

// Straight-alpha colour, 0..1 per channel.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // Takes 0xRRGGBB and ignores higher bits; 0xf2b632 gives a red of 242 / 255, about 0.949.
    static constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (t > 0) or black (t < 0).
    constexpr Rgba shade(double t) const
    {
        // Keeps alpha. A channel of 0.4 becomes 0.7 at t = 0.5 and 0.2 at t = -0.5; t should stay
        // within -1 to 1, as nothing is clamped.
        if (t >= 0) {
            return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
        }
        return {r * (1 + t), g * (1 + t), b * (1 + t), a};
    }
    // Gives this colour at t = 0 and `o` at t = 1, blending alpha as well.
    constexpr Rgba mix(const Rgba& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// The one small palette every picture is drawn from.
namespace pal {
inline constexpr Rgba ink = Rgba::hex(0x1b2430);
inline constexpr Rgba white = Rgba::hex(0xffffff);
inline constexpr Rgba cream = Rgba::hex(0xf4ecd8);
inline constexpr Rgba steel = Rgba::hex(0x8a97a6);
inline constexpr Rgba darkSteel = Rgba::hex(0x4a5563);
inline constexpr Rgba green = Rgba::hex(0x5d9a3c);
inline constexpr Rgba blue = Rgba::hex(0x3f7fc4);
inline constexpr Rgba red = Rgba::hex(0xc2433d);
inline constexpr Rgba gold = Rgba::hex(0xf2b632);
inline constexpr Rgba orange = Rgba::hex(0xf07b26);
inline constexpr Rgba yellow = Rgba::hex(0xffe14d);
inline constexpr Rgba magenta = Rgba::hex(0xff2e88);
inline constexpr Rgba cyan = Rgba::hex(0x39d5ff);
inline constexpr Rgba purple = Rgba::hex(0x6b4aa8);
inline constexpr Rgba panel = Rgba::hex(0x26384d);
inline constexpr Rgba panelLight = Rgba::hex(0x3c5676);
inline constexpr Rgba olive = Rgba::hex(0x6f7a3a);
} // namespace pal

} // namespace assetgen
