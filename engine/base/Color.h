/*
 * Plain colour values, two with 8-bit channels and one with float channels, which compare member
 * by member and default to opaque white.
 */
#pragma once

#include <cstdint>

namespace eng {

// White is the neutral value when Node multiplies a child's colour by its parent's: 200 * 255 /
// 255 stays 200.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t ar, std::uint8_t ag, std::uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(const Color3B& o) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t ar, std::uint8_t ag, std::uint8_t ab, std::uint8_t aa)
        : r(ar), g(ag), b(ab), a(aa) {}
    // Color3B carries no alpha, so the caller has to supply one.
    constexpr Color4B(const Color3B& c, std::uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B& o) const = default;
};

// Floating-point colour, components in [0, 1]; used by particles.
struct Color4F {
    // Nothing here clamps the components; keeping the range is up to the code that sets them.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color4F& o) const = default;
};

} // namespace eng
