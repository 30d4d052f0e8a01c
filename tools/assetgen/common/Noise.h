#pragma once

#include <cstdint>

namespace assetgen {

// A small seeded generator for art and sound: the same seed always gives the same stream.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : _state(seed * 0x9e3779b97f4a7c15ULL + 1) {}

    std::uint64_t next()
    {
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double real() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * real(); }
    // [-1, 1)
    double signedReal() { return real() * 2.0 - 1.0; }

private:
    std::uint64_t _state;
};

} // namespace assetgen
