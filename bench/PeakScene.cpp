/*
 * Fills a running battle with a set load and holds it there. build() starts the battle through the
 * runner, lets it run until scene and tank exist, adds the boss and makes the first fill. topUp()
 * then compares the live lists in BattleState with their targets and spawns the difference through
 * the game's controllers, so it has to be called again as frames use objects up. Kinds come from
 * one running counter and positions from one seeded generator, both kept across calls.
 */
#include "bench/PeakScene.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EnemyController.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"

#include <algorithm>

namespace bench {

namespace {

constexpr int kBossKind = 1014;
constexpr int kFirstAircraft = 1003;
constexpr int kAircraftKinds = 5;
// topUp() indexes these three lists with a literal 3, 4 and 3, so a kind added here also needs its
// modulus changed there.
constexpr int kPlayerKinds[] = {101, 102, 103};
constexpr int kEnemyKinds[] = {109, 110, 111, 112};
constexpr int kPickupKinds[] = {11, 12, 14};

// Null and dead entries in the list are passed over, so a wreck still listed doesn't hold back its
// replacement. The type test leaves the boss out of the count.
std::size_t aircraftOnScreen()
{
    return static_cast<std::size_t>(std::count_if(BattleState::current().enemy.enemies.begin(), BattleState::current().enemy.enemies.end(),
                                                  [](const eng::Ptr<Enemy>& e) {
                                                      return e && e->alive() && e->type <= EnemyController::kBossKindBase;
                                                  }));
}

} // namespace

bool PeakScene::build()
{
    Global::data.battleGuideShown = 1;
    // Every task settled beforehand: reaching one saves the record (a disk write and its
    // flush, a millisecond or two), which a real battle does a few times at most but this
    // scene's stream of kills would do every few frames of the run.
    for (TaskRecord& task : Global::data.tasks) {
        task.reached = 1;
    }
    if (!_runner.begin({3, 6, 3, 3})) {
        return false;
    }
    // The scene is entered and its tank made on the first frames.
    for (int i = 0; i < 3; ++i) {
        _runner.runFrame();
    }
    GameScene* scene = GameScene::getInstance();
    if (scene == nullptr || scene->getTank() == nullptr) {
        return false;
    }
    // The boss is added once, here; topUp() restores its health but doesn't make another.
    EnemyController::addBoss(kBossKind, scene->getTank());
    topUp();
    return true;
}

std::size_t PeakScene::topUp()
{
    GameScene* scene = GameScene::getInstance();
    Player* tank = scene != nullptr ? scene->getTank() : nullptr;
    if (tank == nullptr) {
        return 0;
    }
    const std::size_t before = aircraftOnScreen() + BattleState::current().bullet.playerbullets.size() +
                               BattleState::current().bullet.emenysbullets.size() + BattleState::current().drop.drops.size();
    // A standing target for everything that is fired at it.
    tank->setProtectTime(1000.0f);
    tank->setHp(tank->getMaxHp());
    for (const eng::Ptr<Enemy>& e : BattleState::current().enemy.enemies) {
        // Only a boss that is still alive is healed.
        if (e && e->alive() && e->type > EnemyController::kBossKindBase) {
            e->setHp(e->getMaxHp());
        }
    }
    while (aircraftOnScreen() < kAircraft * _scale) {
        // The counter is shared by all four loops. At 7 it gives 1003 + 7 % 5 = 1005.
        const int kind = kFirstAircraft + _next++ % kAircraftKinds;
        if (Enemy* e = EnemyController::addEnemy(kind, tank)) {
            e->setPosition(real(80.0f, 720.0f), real(200.0f, 440.0f));
        } else {
            // A spawner that returns null ends the loop, which would otherwise spin without its
            // count rising.
            break;
        }
    }
    while (BattleState::current().bullet.playerbullets.size() < kBulletsPerSide * _scale) {
        const eng::Vec2 at{real(50.0f, 750.0f), real(80.0f, 300.0f)};
        if (BulletController::spawnBullet(kPlayerKinds[_next++ % 3], at, {real(-0.3f, 0.3f), 1.0f}) == nullptr) {
            break;
        }
    }
    while (BattleState::current().bullet.emenysbullets.size() < kBulletsPerSide * _scale) {
        const eng::Vec2 at{real(50.0f, 750.0f), real(150.0f, 460.0f)};
        if (BulletController::spawnBullet(kEnemyKinds[_next++ % 4], at, {real(-0.3f, 0.3f), 1.0f}) == nullptr) {
            break;
        }
    }
    while (BattleState::current().drop.drops.size() < kPickups * _scale) {
        const eng::Vec2 at{real(50.0f, 750.0f), real(120.0f, 400.0f)};
        if (DropController::spawnDrop(kPickupKinds[_next++ % 3], at, {real(-0.5f, 0.5f), 1.0f}) == nullptr) {
            break;
        }
    }
    // Explosions are the one load that ignores the scale, and they aren't part of the returned
    // count.
    for (int i = 0; i < kExplosionsPerFrame; ++i) {
        Battle::running().createExplosion({real(50.0f, 750.0f), real(100.0f, 440.0f)});
    }
    const std::size_t after = aircraftOnScreen() + BattleState::current().bullet.playerbullets.size() +
                              BattleState::current().bullet.emenysbullets.size() + BattleState::current().drop.drops.size();
    // The sizes are unsigned, so a plain subtraction would wrap if the total had fallen. From 352
    // to 360 objects returns 8.
    return after > before ? after - before : 0;
}

} // namespace bench
