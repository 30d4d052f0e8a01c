#include "Entities/StageIndex.h"

#include "Systems/Global.h"

#include <algorithm>

namespace StageIndex {

int current()
{
    const long long map = Global::data.curMap;
    const long long level = Global::data.curLevel;
    // Map 2, level 3 gives 6 x 1 + 3 = 9; the long long arithmetic keeps extreme saved values from
    // overflowing before the clamp.
    const long long s = 6 * (map - 1) + level;
    return static_cast<int>(std::clamp<long long>(s, kFirst, kLast));
}

float scaledDamage(int factor, int offset)
{
    // At stage 9, factor 10 and offset 2 give 110 / 6, about 18.33.
    const int numerator = factor * (current() + offset);
    return static_cast<float>(static_cast<double>(numerator) / 6.0);
}

float byTankType(const std::array<float, 3>& values)
{
    const int tankType = Global::data.tankType;
    if (tankType < 1 || tankType > 3) {
        return 0.0f;
    }
    return values[static_cast<std::size_t>(tankType - 1)];
}

} // namespace StageIndex
