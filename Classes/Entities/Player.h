#pragma once

#include "Entities/GameEntity.h"

// The player's tank. For now this is the part the battle objects rely on: the current
// tank, hit points by type and level, the shield time and taking hits. Its pictures,
// driving, aiming and firing are added on top of this class.
class Player : public GameEntity {
public:
    static eng::Ptr<Player> create();
    ~Player() override;
    bool init() override;

    // The current tank: the one most recently initialised or set back by the battle.
    static Player* getInstance() { return s_instance; }
    static void setInstance(Player* player) { s_instance = player; }

    void die() override;

    // Full hit points for the tank type and level of the saved record, no shield.
    void reset();

    virtual float getProtectTime() const { return _protectTime; }
    virtual void setProtectTime(float seconds) { _protectTime = seconds; }
    virtual int getTankType() const { return _tankType; }
    virtual void setTankType(int tankType) { _tankType = tankType; }
    virtual int getTankLevel() const { return _tankLevel; }
    virtual void setTankLevel(int tankLevel) { _tankLevel = tankLevel; }
    // True when the shield absorbed the hit or the hit killed the tank.
    virtual bool hurt(float damage);

private:
    static Player* s_instance;

    float _protectTime = 0.0f;
    int _tankType = 0;
    int _tankLevel = 0;
};
