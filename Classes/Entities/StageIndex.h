#pragma once

#include <array>

// Values that grow with the stage being played, read from the saved record.
namespace StageIndex {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 18;

// 6 x (curMap - 1) + curLevel, kept within 1..18 so a damaged record still plays.
int current();

// factor x (s + offset) / 6 in double precision, stored as a float.
float scaledDamage(int factor, int offset);

// The entry of a per-tank table for the selected tank type; 0 outside 1..3.
float byTankType(const std::array<float, 3>& values);

} // namespace StageIndex
