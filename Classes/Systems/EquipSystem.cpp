/*
 * Loads the item table into Global::payInfo and looks entries up there. languagePath must be set
 * before loading; before that, lookups find nothing.
 */
#include "Systems/EquipSystem.h"

#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/platform/FileUtils.h"

void EquipSystem::loadGameItemData()
{
    Global::payInfo = eng::FileUtils::getInstance()->getValueMapFromFile(languagePath + "datas/fee.plist");
}

eng::ValueMap EquipSystem::getItemDataByItemId(const std::string& itemId)
{
    const auto it = Global::payInfo.find(itemId);
    if (it == Global::payInfo.end()) {
        return {};
    }
    return it->second.asValueMap();
}
