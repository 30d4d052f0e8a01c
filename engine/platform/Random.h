#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one engine-wide generator: same seed, same game.
class Random {
public:
    static void seed(std::uint64_t value);
    static std::uint64_t getSeed();
    // Integer in [min, max], both included; min when max < min.
    static int rangeInt(int min, int max);
    // Real in [0, 1). Inline with the two below: particles draw a dozen a birth.
    static float real01()
    {
        // 24 random bits give every float in [0, 1) with a step of 2^-24.
        return static_cast<float>(engine()() >> 40) / 16777216.0f;
    }
    // Real in [min, max).
    static float rangeReal(float min, float max) { return min + (max - min) * real01(); }
    // Real in [-1, 1), for variances.
    static float minus1To1() { return rangeReal(-1.0f, 1.0f); }

private:
    static std::mt19937_64& engine()
    {
        static std::mt19937_64 generator(startSeed());
        return generator;
    }
    static std::uint64_t startSeed();
};

} // namespace eng
