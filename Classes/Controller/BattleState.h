#pragma once

#include "Controller/Battle.h"
#include "Controller/BroadPhase.h"
#include "Systems/Difficulty.h"

#include "engine/base/Ref.h"

#include <vector>

class Bullet;
class Drop;
class Effect;
class Enemy;
class Explosion;
class Player;

namespace eng {
class Node;
} // namespace eng

// Every piece of battle state that lives for the whole process, in one value. Each member
// says whether it is per battle (bound, filled or emptied as a battle starts and ends) or
// kept between battles. The game never starts it over: pools, the wave timer and the volley
// counter carry from one battle to the next. Tests and tools that want a battle to play as
// in a fresh process call resetToProcessStart().
struct BattleState {
    struct Enemies {
        // Per battle: bound by EnemyController::init, dropped by reset.
        eng::Ptr<eng::Node> _enemyLayer;
        bool _inited = false;
        // Per battle: emptied by clear when a battle starts and when it is left.
        std::vector<eng::Ptr<Enemy>> enemies;
        std::vector<eng::Ptr<Enemy>> showCaseEnemies;
        // Kept between battles: pools are never emptied. A new aircraft draws random
        // numbers as it is made and a pooled one does not, so they shape the next battle.
        std::vector<eng::Ptr<Enemy>> _nightawkPool;
        std::vector<eng::Ptr<Enemy>> _blackawkPool;
        std::vector<eng::Ptr<Enemy>> _fodderPool;
        std::vector<eng::Ptr<Enemy>> _helicopterPool;
        std::vector<eng::Ptr<Enemy>> _creeperPool;
        // Kept between battles: set again by each init from the map and level.
        int enemyNumPerWave = 2;
        float ememyFrequency = 2.0f;
        // Kept between battles: seconds since the last wave, never reset, so the first
        // wave of a battle may come early.
        float eclspedTime = 0.0f;
    };

    struct Bullets {
        // Per battle: bound by BulletController::init (the battle's or the garage's layer).
        eng::Ptr<eng::Node> _bulletLayer;
        bool _inited = false;
        // Per battle: bullets are never pooled, so the lists empty with the battle.
        std::vector<eng::Ptr<Bullet>> playerbullets;
        std::vector<eng::Ptr<Bullet>> emenysbullets;
        // Only within one collision pass.
        bool _inPass = false;
    };

    struct Drops {
        // Per battle.
        eng::Ptr<eng::Node> _dropLayer;
        bool _inited = false;
        std::vector<eng::Ptr<Drop>> drops;
        // Kept between battles: idle gold coins.
        std::vector<eng::Ptr<Drop>> _goldPools;
    };

    struct Effects {
        // Per battle.
        eng::Ptr<eng::Node> _effectLayer;
        bool _inited = false;
        std::vector<eng::Ptr<Effect>> effects;
        // Kept between battles: idle speed lines.
        std::vector<eng::Ptr<Effect>> _linePools;
    };

    struct Explosions {
        // Per battle: the layer explosions are shown on.
        eng::Ptr<eng::Node> _effectLayer;
        // Kept between battles: idle explosions of each kind; the last one in is the next one out.
        std::vector<eng::Ptr<Explosion>> _smallExplosionPool;
        std::vector<eng::Ptr<Explosion>> _bigExplosionPool;
        std::vector<eng::Ptr<Explosion>> _bulletExplosionPool;
    };

    struct Collisions {
        // Kept between battles: a switch for the test and the bench that compare the grid
        // with the all-pairs walk; the game leaves it on.
        bool broadPhase = true;
        // Only within one collision pass: built at its start; kept so their memory is reused.
        BroadPhase enemyGrid;
        BroadPhase shellGrid;
    };

    struct Tank {
        // Per battle: the tank most recently initialised or set back by the battle (the
        // garage's preview tank outside a battle); a tank clears it as it goes.
        Player* current = nullptr;
        // Kept between battles: volleys of a tank 3 at level 3 since its last centre shot,
        // shared by every tank and not set back when a battle starts, so a battle's first
        // centre shot depends on the battle before.
        int delta = 0;
    };

    struct Play {
        // Kept between battles: the level select's or the command line's choice.
        Difficulty difficulty = Difficulty::Normal;
        // Kept between battles: the coming battles are boss practice.
        bool practice = false;
    };

    Enemies enemy;
    Bullets bullet;
    Drops drop;
    Effects effect;
    Explosions explosion;
    Collisions collision;
    Tank tank;
    Play play;
    // Per battle: the battle scene while it runs (or a test's recorder); null for none.
    Battle* battle = nullptr;
    // What answers while no battle is in place; it holds nothing.
    Battle noBattle;

    BattleState();
    ~BattleState();
    BattleState(BattleState&&) noexcept;
    BattleState& operator=(BattleState&&) noexcept;

    // The one value the battle reads and writes.
    static BattleState& current();
    // Puts a fresh value in place, as a process has it at start. The game never calls it.
    static void resetToProcessStart();
    // Drops what earlier battles of a run leave for the next one (the pools, the wave timer,
    // the volley counter; a reused aircraft is not quite a new one), so a battle plays as the
    // first of a run does and a replay from a fresh start repeats it. Only a recorded battle
    // asks for it.
    void forgetEarlierBattles();
};
