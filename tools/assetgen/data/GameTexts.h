#pragma once

#include <array>
#include <string_view>

namespace assetgen {

// Words the game shows through its bitmap fonts: the bitmap fonts must hold every
// character of these, in both languages, and of the game's own texts (Systems/GameTexts.h).
struct ItemText {
    std::string_view id;
    int itemNum;
    std::string_view nameEn, nameZh, detailEn, detailZh;
};

class GameTexts {
public:
    // The game's name as its title art spells it: the window title and the desktop files.
    static constexpr std::string_view kTitleEn = "TANK STORM";
    static constexpr std::string_view kTitleZh = "坦克风暴";

    // The item table: skill packs of 5 charges, a gift pack of 5 of each, a gold offer and
    // the two tanks. The gold offer buys itself for 3000 gold whenever an upgrade is too
    // dear, so it gives back exactly 3000: anything more would let one button press after
    // another make gold from nothing.
    static constexpr std::array<ItemText, 7> kItems = {{
        {"1", 5, "Fire Rain x5", "烈焰爆击 x5", "Five flame strikes that rain fire on the sky.",
         "五次烈焰爆击,火雨从天而降。"},
        {"2", 5, "Thunder Ball x5", "雷霆球 x5", "Five thunder balls that shock every aircraft near them.",
         "五个雷霆球,电击周围的飞机。"},
        {"3", 5, "Missile Volley x5", "导弹齐射 x5", "Five volleys of homing missiles.", "五轮追踪导弹齐射。"},
        {"5", 5, "Gift Pack", "超值礼包", "5 of every skill and 30000 gold.", "每种技能各5次,外加30000金币。"},
        {"6", 3000, "3000 Gold", "3000金币", "A purse of 3000 gold.", "一袋3000金币。"},
        {"7", 1, "Falcon Tank", "猎鹰坦克", "The second tank: twin guns, thicker armour.", "第二辆坦克:双炮,更厚的装甲。"},
        {"8", 1, "Titan Tank", "泰坦坦克", "The third tank: the heaviest of all.", "第三辆坦克:最强的重型坦克。"},
    }};

    // Further words set on labels at run time.
    static constexpr std::string_view kExtra = "x/0123456789 Confirm the purchase?确认购买吗?";
    // The saved game's toasts (Systems/RecordKeeper.cpp), so the toast font has their characters.
    static constexpr std::string_view kRecordToasts = "存档已损坏,已另存备份,将开始新游戏。"
                                                      "存档无法读取也无法移开,本次游戏不会保存。无法保存游戏:";
};

} // namespace assetgen
