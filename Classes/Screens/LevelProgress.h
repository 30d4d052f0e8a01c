#pragma once

#include "Systems/SaveRecord.h"

// Maps and levels of the game and the step the saved progress takes after a won level.
namespace LevelProgress {

inline constexpr int kMapCount = 3;
inline constexpr int kLevelCount = 6;

// A map 1..3 and a level 1..6; anything else (a damaged record) becomes the nearest one.
int clampMap(int map);
int clampLevel(int level);

// After winning curMap/curLevel: a won frontier moves the frontier and the current level
// on together; a replayed level behind the frontier moves only the current level on.
// Past map 3 level 6 both stay at map 3 level 6. Damaged values are clamped first.
// True when the win moved the frontier onto the next map: the first clear of a map. The
// last map has no next one, so its clears never answer true.
bool advanceAfterWin(SaveRecord& record);

} // namespace LevelProgress
