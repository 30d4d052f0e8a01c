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
    // Real in [0, 1).
    static float real01();
    // Real in [min, max).
    static float rangeReal(float min, float max);
    // Real in [-1, 1), for variances.
    static float minus1To1();

private:
    static std::mt19937_64& engine();
};

} // namespace eng
