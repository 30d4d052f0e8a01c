/*
 * Moves the battle's live object lists out of the shared BattleState and back, with _held telling
 * which side has them. restore() does nothing without an earlier stash(), and drop() ends the hold
 * with no hand-back.
 */
#include "Screens/EquipSceneShelf.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"

#include <utility>

namespace {

template <typename T>
void putBack(std::vector<eng::Ptr<T>>& list, std::vector<eng::Ptr<T>>& kept)
{
    // Kept objects go in front of whatever the list gained meanwhile.
    list.insert(list.begin(), kept.begin(), kept.end());
    kept.clear();
}

} // namespace

void EquipSceneShelf::stash()
{
    // A second stash would overwrite the battle's objects with the garage's own.
    if (_held) {
        return;
    }
    _enemies = std::exchange(BattleState::current().enemy.enemies, {});
    _playerBullets = std::exchange(BattleState::current().bullet.playerbullets, {});
    _enemyBullets = std::exchange(BattleState::current().bullet.emenysbullets, {});
    _drops = std::exchange(BattleState::current().drop.drops, {});
    _effects = std::exchange(BattleState::current().effect.effects, {});
    _held = true;
}

void EquipSceneShelf::restore()
{
    if (!_held) {
        return;
    }
    // Has to run before the lists come back, or the battle's shots would be cleared too.
    BulletController::clear();
    putBack(BattleState::current().enemy.enemies, _enemies);
    putBack(BattleState::current().bullet.playerbullets, _playerBullets);
    putBack(BattleState::current().bullet.emenysbullets, _enemyBullets);
    putBack(BattleState::current().drop.drops, _drops);
    putBack(BattleState::current().effect.effects, _effects);
    _held = false;
}

void EquipSceneShelf::drop()
{
    _enemies.clear();
    _playerBullets.clear();
    _enemyBullets.clear();
    _drops.clear();
    _effects.clear();
    _held = false;
}
