#include "engine/platform/Random.h"

namespace eng {

namespace {
std::uint64_t s_seed = 5489u;
} // namespace

std::mt19937_64& Random::engine()
{
    static std::mt19937_64 generator(s_seed);
    return generator;
}

void Random::seed(std::uint64_t value)
{
    s_seed = value;
    engine().seed(value);
}

std::uint64_t Random::getSeed() { return s_seed; }

int Random::rangeInt(int min, int max)
{
    if (max <= min) {
        return min;
    }
    // Our own mapping rather than a distribution object: the standard library's are not
    // guaranteed to give the same numbers everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>(engine()() % span));
}

float Random::real01()
{
    // 24 random bits give every float in [0, 1) with a step of 2^-24.
    return static_cast<float>(engine()() >> 40) / 16777216.0f;
}

float Random::rangeReal(float min, float max) { return min + (max - min) * real01(); }

float Random::minus1To1() { return rangeReal(-1.0f, 1.0f); }

} // namespace eng
