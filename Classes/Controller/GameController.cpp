/*
 * Runs one frame of the battle over the lists in BattleState: each step moves its entities, tests
 * them for hits and erases the finished ones through their controller. Lists are walked from the
 * end, because erasing may shrink them on the way. Player bullets go through walkTouchable, which
 * asks a grid for nearby targets or tries each one when the grid is off. The steps run in a fixed
 * order between BulletController's beginPass and endPass.
 */
#include "Controller/GameController.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BroadPhase.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"
#include "Entities/StageIndex.h"

namespace {

constexpr const char* kBigExplodeSound = "sounds/big_explode.mp3";
constexpr const char* kExplodeSound = "sounds/explode.mp3";
constexpr const char* kMissileSound = "sounds/missile.mp3";

// Enemy bullets that land with a big blast: missiles and the heavy boss shells.
constexpr bool landsWithBigBlast(int type) { return type == 112 || type == 113 || type == 115; }

// Walks a list from its last entry to its first. The body may erase the current entry
// (or, for lists it does not walk, any entry); an index left past the end is skipped.
template <typename List, typename Fn>
void walkBackwards(List& list, Fn&& fn)
{
    // The test comes before the decrement, so the unsigned index stops after 0 instead of
    // wrapping: a list of 3 gives 2, 1, 0.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i < list.size() && list[i]) {
            fn(static_cast<int>(i), list[i]);
        }
    }
}

// What a player shot can hit at all this pass; the walks below pass over the rest, so the
// grids leave them out. Neither can become true again during a pass.
bool hittable(const Enemy& enemy) { return enemy.alive(); }
bool shootable(const Bullet& shell) { return shell.getCanDestory(); }

// The members of `list` that may touch `probe`, last to first, as raw pointers: the list
// holds them for the walk. The body may erase the member it is given and nothing else; it
// returns false when the probe is spent and nothing further could touch it.
template <typename T, typename Keep, typename Fn>
void walkTouchable(const std::vector<eng::Ptr<T>>& list, BroadPhase& grid, Keep&& keep, const GameEntity& probe,
                   Fn&& fn)
{
    if (!BattleState::current().collision.broadPhase) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (i < list.size() && list[i] && !fn(list[i].get())) {
                return;
            }
        }
        return;
    }
    // A list that no longer matches its grid would make the stored indices point at the wrong
    // members.
    if (grid.stale(list)) {
        grid.build(list, keep);
    }
    grid.forEachCandidate(probe, [&](int index) {
        const std::size_t before = list.size();
        const bool more = fn(static_cast<T*>(grid.at(index)));
        // The body may have erased its member in either of two ways: the list got shorter, or the
        // slot stayed and is now null. The grid is told which, so its later indices still match
        // the list.
        if (list.size() < before) {
            grid.remove(index);
        } else if (const auto i = static_cast<std::size_t>(index); i < list.size() && !list[i]) {
            grid.vacate(index);
        }
        return more;
    });
}

} // namespace

// The index counts from zero, so index 0 costs 5 and index 2 costs 15.
float GameController::collisionDamage() { return static_cast<float>(5 * (StageIndex::current() + 1)); }

// Player bullets go before enemy bullets, so a shell shot down this frame is dealt with before it
// can reach the tank. Enemies go last, which lets those killed by this frame's shots be collected
// in the same update.
void GameController::update(float dt, Player* tank)
{
    BulletController::beginPass();
    updateEffects(dt);
    updateDrops(dt, tank);
    updatePlayerBullets(dt);
    updateEnemyBullets(dt, tank);
    updateEnemies(dt, tank);
    BulletController::endPass();
}

void GameController::updateEffects(float dt)
{
    // The body takes its pointer by value here and in the other walks, so the object outlives its
    // own erasure from the list.
    walkBackwards(BattleState::current().effect.effects, [dt](int index, eng::Ptr<Effect> effect) {
        effect->update(dt);
        if (!kPlayArea.containsPoint(effect->getPosition())) {
            EffectController::erase(index);
        }
    });
}

void GameController::updateDrops(float dt, Player* tank)
{
    walkBackwards(BattleState::current().drop.drops, [dt, tank](int index, eng::Ptr<Drop> drop) {
        // Contact is tested where the drop stood before this frame's move; the alive check
        // afterwards sees the result of both the pickup and the update.
        if (tank != nullptr && drop->touches(*tank)) {
            drop->pickUpAction();
        }
        drop->update(dt);
        if (!drop->alive()) {
            DropController::erase(index, Bullet::kEnemyOwner);
        }
    });
}

void GameController::updatePlayerBullets(float dt)
{
    // Nothing moves the enemies or their bullets during this pass, so one grid serves it.
    BattleState& state = BattleState::current();
    state.collision.enemyGrid.build(state.enemy.enemies, hittable);
    state.collision.shellGrid.build(state.bullet.emenysbullets, shootable);
    walkBackwards(state.bullet.playerbullets, [dt, &state](int /*index*/, eng::Ptr<Bullet> bullet) {
        const eng::Vec2 start = bullet->getPosition();
        const int type = bullet->type;
        // This has to come before the play area test: that area reaches down to y = -200, so a
        // fire-rain shell below y = 64 would otherwise fly on as other shots do. One at (300, 60)
        // bursts at (300, 110), with the shell's own scale.
        if (!kAboveGround.containsPoint(start) && type == kFireRainType) {
            if (eng::Node* blast = Battle::running().createBigExplosion(start + eng::Vec2(0.0f, 50.0f))) {
                blast->setScale(bullet->getScaleX(), bullet->getScaleY());
            }
            BulletController::erase(bullet);
            return;
        }
        if (!kPlayArea.containsPoint(start)) {
            BulletController::erase(bullet);
            return;
        }
        // The bullet moves first, so hits are tested at its new position, while the area tests
        // above used the old one.
        bullet->update(dt);
        if (type != kThunderType) {
            bool spent = false;
            walkTouchable(state.enemy.enemies, state.collision.enemyGrid, hittable, *bullet, [&](Enemy* enemy) {
                // Needed although the grid leaves out dead enemies: one killed earlier in this
                // pass is still in the list and grid, and the walk without a grid filters nothing.
                if (!enemy->alive() || !bullet->touches(*enemy)) {
                    return true;
                }
                // A true result means this hit killed the enemy, so the kill is counted once,
                // here. An enemy that survives gets only a small blast.
                if (enemy->hurt(bullet->getDamage())) {
                    Battle::running().countKill(enemy->type);
                    Battle::running().playSound(kBigExplodeSound);
                } else {
                    Battle::running().createBulletExplosion(bullet->getPosition());
                }
                // Fire rain is not used up, so it can hurt several enemies in a frame, and the
                // same enemy again in each later frame they touch.
                if (type != kFireRainType) {
                    spent = true;
                }
                return !spent;
            });
            // Leaving here keeps a bullet spent on an enemy from also destroying a shell.
            if (spent) {
                BulletController::erase(bullet);
                return;
            }
        }
        // Thunder skips the enemy walk above but clears shells, and like fire rain it goes on
        // after each one. Other shots take one shell and are gone.
        const bool piercing = type == kFireRainType || type == kThunderType;
        bool spent = false;
        walkTouchable(state.bullet.emenysbullets, state.collision.shellGrid, shootable, *bullet, [&](Bullet* shell) {
            if (!shell->getCanDestory() || !bullet->touches(*shell)) {
                return true;
            }
            Battle::running().createExplosion(shell->getPosition());
            BulletController::erase(shell);
            if (!piercing) {
                spent = true;
            }
            return !spent;
        });
        if (spent) {
            BulletController::erase(bullet);
        }
    });
}

void GameController::updateEnemyBullets(float dt, Player* tank)
{
    walkBackwards(BattleState::current().bullet.emenysbullets, [dt, tank](int /*index*/, eng::Ptr<Bullet> bullet) {
        const eng::Vec2 start = bullet->getPosition();
        if (kAboveGround.containsPoint(start)) {
            // Unlike a player bullet, an enemy bullet is tested before it moves, and in the frame
            // it hits it does not move at all.
            if (tank != nullptr && bullet->touches(*tank)) {
                tank->hurt(bullet->getDamage());
                Battle::running().createExplosion(start);
                BulletController::erase(bullet);
                Battle::running().playSound(kExplodeSound);
            } else {
                bullet->update(dt);
            }
            return;
        }
        // Landing only shows a blast and costs the tank nothing, even close by.
        if (landsWithBigBlast(bullet->type)) {
            Battle::running().createBigExplosion(start + eng::Vec2(0.0f, 30.0f));
            Battle::running().playSound(kMissileSound);
        } else {
            Battle::running().createBulletExplosion(start);
        }
        BulletController::erase(bullet);
    });
}

void GameController::updateEnemies(float dt, Player* tank)
{
    walkBackwards(BattleState::current().enemy.enemies, [dt, tank](int index, eng::Ptr<Enemy> enemy) {
        // destory is asked again each frame until it returns true. Until then the dead enemy goes
        // on through the rest of this body.
        if (!enemy->alive() && enemy->destory()) {
            EnemyController::erase(index);
            return;
        }
        enemy->update(dt, tank);
        const bool ordinary = enemy->type < EnemyController::kBossKindBase;
        // Only ordinary aircraft are removed for leaving the area; a boss may be outside it, for
        // instance while arriving.
        if (ordinary && !kEnemyArea.containsPoint(enemy->getPosition())) {
            if (enemy->type == kCreeperType) {
                Battle::running().createBigExplosion(enemy->getPosition());
                Battle::running().playSound(kExplodeSound);
            }
            EnemyController::erase(index);
            return;
        }
        if (tank != nullptr && enemy->touches(*tank)) {
            tank->hurt(collisionDamage());
            Battle::running().createBigExplosion(enemy->getPosition());
            Battle::running().playSound(kExplodeSound);
            // An ordinary aircraft is used up by ramming. A boss stays, so the tank is hurt again
            // in each frame they touch.
            if (ordinary) {
                EnemyController::erase(index);
            }
        }
    });
}
