#pragma once

#include <functional>
#include <string>

// Item ids of grants and offers.
enum payPoint {
    PAY_FIRE_RAIN = 1,
    PAY_THUNDER = 2,
    PAY_BULLETS = 3,
    PAY_RELIVE = 4,
    PAY_GIFT = 5,
    PAY_GOLD = 6,
    PAY_TANK_2 = 7,
    PAY_TANK_3 = 8,
    PAY_GOLD_800 = 101,
    PAY_ONE_FIRE_RAIN = 102,
    PAY_ONE_THUNDER = 103,
    PAY_ONE_BULLETS = 104,
};

// The result handed to offer callbacks.
enum PAY {
    PAY_SUCCESS = 1,
    PAY_CANCEL = 3,
};

// Spends and grants: gold, diamonds and items.
class PaySystem {
public:
    using Callback = std::function<void(PAY)>;

    static bool useGold(int amount);
    static bool bonusGold(int amount);
    static bool useDiamond(int amount);
    static bool bonusDiamond(int amount);

    // Grants the item with this id (decimal text), saves the record, returns true.
    static bool getItem(const std::string& itemId);
    // getItem, then the callback (if any) with PAY_SUCCESS. The flag has no effect.
    static bool bonus(const std::string& itemId, bool flag, const Callback& callback);

private:
    static bool spend(int& balance, int amount);
    static bool add(int& balance, int amount);
};
