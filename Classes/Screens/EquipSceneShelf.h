#pragma once

#include "Entities/Bullet.h"
#include "Entities/Drop.h"
#include "Entities/Effect.h"
#include "Entities/Enemy.h"

#include <vector>

// The paused battle's moving objects, put aside while the garage is shown on top of it.
// The garage runs the collision pass for its own tank's shots; without this the battle's
// enemies, shots and pickups would move, hit and be cleared under the pause.
class EquipSceneShelf {
public:
    // Takes every object out of the controllers' lists (they stay on the battle's layers).
    void stash();
    // Clears what the garage fired, then hands the battle its objects back.
    void restore();
    // Forgets the objects without handing them back (the battle is gone).
    void drop();
    bool isHeld() const { return _held; }

private:
    bool _held = false;
    std::vector<eng::Ptr<Enemy>> _enemies;
    std::vector<eng::Ptr<Bullet>> _playerBullets;
    std::vector<eng::Ptr<Bullet>> _enemyBullets;
    std::vector<eng::Ptr<Drop>> _drops;
    std::vector<eng::Ptr<Effect>> _effects;
};
