#pragma once

#include "Systems/SaveRecord.h"

#include <array>
#include <cstdint>

// One skill button of the battle: its name in the display layout, the stock it spends and
// the offer item shown when that stock is empty.
struct SkillRow {
    const char* button;
    std::int32_t SaveRecord::*stock;
    int offerItem;
};

// Bullets, fire rain, thunder: the order of GameScene's skill indices.
inline constexpr std::array<SkillRow, 3> kSkillTable{{
    {"bulletsIcon", &SaveRecord::bulletsNum, 3},
    {"firerainIcon", &SaveRecord::fireRainNum, 1},
    {"thunderIcon", &SaveRecord::thunderNum, 2},
}};
