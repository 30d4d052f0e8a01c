#include "engine/platform/Random.h"

namespace eng {

namespace {
std::uint64_t s_seed = 5489u;
} // namespace

std::uint64_t Random::startSeed() { return s_seed; }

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

} // namespace eng
