#pragma once

#include "engine/platform/Value.h"

#include <string>

// The item table "datas/fee.plist" of the current language.
class EquipSystem {
public:
    // Replaces Global::payInfo with the table of the language folder.
    static void loadGameItemData();
    // A copy of the entry under this id (decimal text); empty when there is none.
    static eng::ValueMap getItemDataByItemId(const std::string& itemId);
};
