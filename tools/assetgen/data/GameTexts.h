#pragma once

#include <array>
#include <string_view>

namespace assetgen {

// Words the game shows through its bitmap fonts: the bitmap fonts must hold every
// character of these, in both languages.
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

    // Shown as they stand in both languages (the task list has no English names).
    static constexpr std::array<std::string_view, 20> kTaskNames = {
        "累计打落100架飞机", "累计消灭50个伞兵机器人", "累计开启急速模式达到10次", "累计使用烈焰爆击10次",
        "第一次成功领取每日任务的奖励", "首次购买金币", "首次购买礼包", "第一次成功升级一辆坦克",
        "将一辆坦克升到最高级", "成功购买第二辆坦克", "成功将第二辆坦克升到最高级", "成功购买第三辆坦克",
        "成功将第三辆坦克升到最高级", "第一次成功释放烈焰爆击", "任意关卡中累计打落飞机100架",
        "任意关卡中累计打落飞机150架", "任意关卡中累计打落飞机200架", "任意关卡中累计打落飞机300架",
        "打通第一大关", "打通第二大关",
    };

    // The item table: skill packs of 5 charges, a gift pack of 5 of each, a gold exchange
    // worth more than the 3000 gold it costs, and the two tanks.
    static constexpr std::array<ItemText, 7> kItems = {{
        {"1", 5, "Fire Rain x5", "烈焰爆击 x5", "Five flame strikes that rain fire on the sky.",
         "五次烈焰爆击,火雨从天而降。"},
        {"2", 5, "Thunder Ball x5", "雷霆球 x5", "Five thunder balls that shock every aircraft near them.",
         "五个雷霆球,电击周围的飞机。"},
        {"3", 5, "Missile Volley x5", "导弹齐射 x5", "Five volleys of homing missiles.", "五轮追踪导弹齐射。"},
        {"5", 5, "Gift Pack", "超值礼包", "5 of every skill and 30000 gold.", "每种技能各5次,外加30000金币。"},
        {"6", 5000, "5000 Gold", "5000金币", "Trade 3000 gold for 5000.", "用3000金币换5000金币。"},
        {"7", 1, "Falcon Tank", "猎鹰坦克", "The second tank: twin guns, thicker armour.", "第二辆坦克:双炮,更厚的装甲。"},
        {"8", 1, "Titan Tank", "泰坦坦克", "The third tank: the heaviest of all.", "第三辆坦克:最强的重型坦克。"},
    }};

    // Further words set on labels at run time.
    static constexpr std::string_view kExtra = "获得:you have get:x/0123456789 Confirm the purchase?确认购买吗?";
};

} // namespace assetgen
