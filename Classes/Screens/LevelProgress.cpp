/*
 * Holds the saved progress within the known maps and levels and moves it on by one level after a
 * win.
 */
#include "Screens/LevelProgress.h"

#include <algorithm>

namespace LevelProgress {

int clampMap(int map) { return std::clamp(map, 1, kMapCount); }

int clampLevel(int level) { return std::clamp(level, 1, kLevelCount); }

namespace {

// The level after map/level, or the last one when there is none.
void stepForward(std::int32_t& map, std::int32_t& level)
{
    level += 1;
    if (level > kLevelCount) {
        map += 1;
        level = 1;
    }
    // From 3/6 the step above gives 4/1, which goes back to 3/6.
    if (map > kMapCount) {
        map = kMapCount;
        level = kLevelCount;
    }
}

} // namespace

bool advanceAfterWin(SaveRecord& record)
{
    record.maxMap = clampMap(record.maxMap);
    record.maxLevel = clampLevel(record.maxLevel);
    record.curMap = clampMap(record.curMap);
    record.curLevel = clampLevel(record.curLevel);

    if (record.maxMap == record.curMap && record.maxLevel == record.curLevel) {
        // Kept because stepForward changes the record in place: 1/6 becomes 2/1 and answers true,
        // 3/6 stays on map 3 and answers false.
        const int frontierMap = record.maxMap;
        stepForward(record.maxMap, record.maxLevel);
        record.curMap = record.maxMap;
        record.curLevel = record.maxLevel;
        return record.maxMap > frontierMap;
    }
    stepForward(record.curMap, record.curLevel);
    return false;
}

} // namespace LevelProgress
