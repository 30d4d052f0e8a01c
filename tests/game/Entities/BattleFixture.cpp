/*
 * Builds a small running battle for entity tests and takes it down again. HookedBattle sends a
 * battle call to a std::function if one is set and to a fallback if not, so SetUp can install
 * recorders whose findings tests read from the fixture's fields. The test enemies, drops and
 * effects let their base class reset first and then put their chosen kind back. SetUp creates the
 * layer before a test places anything, because the place helpers add to that layer and to the
 * current BattleState.
 */
#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"
#include "Systems/Global.h"

#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <utility>

namespace battle_test {

namespace {

// The conditional runs just one branch, so the arguments are forwarded once although they appear
// twice. Both callables must return compatible types, void with void or node pointer with node
// pointer, or this will not compile.
template <typename Hook, typename Otherwise, typename... Args>
auto callOr(const Hook& hook, Otherwise&& otherwise, Args&&... args)
{
    return hook ? hook(std::forward<Args>(args)...) : otherwise(std::forward<Args>(args)...);
}

} // namespace

void HookedBattle::playSound(const std::string& file)
{
    // The fallback names Battle::playSound explicitly. An unqualified call would dispatch back to
    // this override and, with the hook unset, recurse without end. The other fallbacks passed to
    // callOr do the same.
    callOr(
        hooks.playSound, [this](const std::string& f) { Battle::playSound(f); }, file);
}
eng::Node* HookedBattle::createExplosion(const eng::Vec2& position)
{
    return callOr(
        hooks.createExplosion, [this](const eng::Vec2& p) { return Battle::createExplosion(p); }, position);
}
eng::Node* HookedBattle::createBigExplosion(const eng::Vec2& position)
{
    return callOr(
        hooks.createBigExplosion, [this](const eng::Vec2& p) { return Battle::createBigExplosion(p); },
        position);
}
eng::Node* HookedBattle::createBulletExplosion(const eng::Vec2& position)
{
    return callOr(
        hooks.createBulletExplosion, [this](const eng::Vec2& p) { return Battle::createBulletExplosion(p); },
        position);
}
void HookedBattle::spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    callOr(
        hooks.spawnDrop, [this](int k, const eng::Vec2& p, const eng::Vec2& d) { Battle::spawnDrop(k, p, d); }, kind,
        point, direction);
}
// The hook is tested before it is called because an empty std::function throws
// std::bad_function_call. Unset, the answer is false.
bool HookedBattle::hasScene() const { return hooks.hasScene && hooks.hasScene(); }
void HookedBattle::countKill(int kind)
{
    if (hooks.countKill) {
        hooks.countKill(kind);
    }
}
bool HookedBattle::isRushing() const { return hooks.isRushing && hooks.isRushing(); }
float HookedBattle::rushTime() const { return hooks.rushTime ? hooks.rushTime() : 0.0f; }
bool HookedBattle::startRushKill() { return hooks.startRushKill && hooks.startRushKill(); }
bool HookedBattle::isGameOver() const { return hooks.isGameOver && hooks.isGameOver(); }
void HookedBattle::setGameOver()
{
    if (hooks.setGameOver) {
        hooks.setGameOver();
    }
}
bool HookedBattle::isBossDead() const { return hooks.isBossDead && hooks.isBossDead(); }
void HookedBattle::bossDead()
{
    if (hooks.bossDead) {
        hooks.bossDead();
    }
}
void HookedBattle::gameOver(bool win)
{
    if (hooks.gameOver) {
        hooks.gameOver(win);
    }
}
void HookedBattle::addGold(int amount)
{
    if (hooks.addGold) {
        hooks.addGold(amount);
    }
}
eng::Node* HookedBattle::hpBar() const { return hooks.hpBar ? hooks.hpBar() : nullptr; }
eng::Node* HookedBattle::powerBar() const { return hooks.powerBar ? hooks.powerBar() : nullptr; }

eng::Ptr<TestEnemy> TestEnemy::create(int kind)
{
    eng::Ptr<TestEnemy> enemy(new TestEnemy());
    // The kind is stored before init(), so a reset from then on copies the chosen kind into type
    // rather than the default 0.
    enemy->kind = kind;
    if (!enemy->init()) {
        return nullptr;
    }
    return enemy;
}

TestEnemy::~TestEnemy()
{
    // The flag must outlive the enemy. TearDown runs after the test body, so an enemy still held
    // then would write to a local flag that is already gone.
    if (destroyedFlag != nullptr) {
        *destroyedFlag = true;
    }
}

void TestEnemy::reset()
{
    // The base reset goes first, so that the type and distance set below replace whatever it
    // leaves there.
    Enemy::reset();
    type = kind;
    _enemyMoveDist = 0.0f;
    ++resets;
}

eng::Ptr<TestDrop> TestDrop::create(int kind)
{
    eng::Ptr<TestDrop> drop(new TestDrop());
    drop->kind = kind;
    if (!drop->init()) {
        return nullptr;
    }
    return drop;
}

void TestDrop::reset()
{
    Drop::reset();
    type = kind;
    ++resets;
}

eng::Ptr<TestEffect> TestEffect::create(int kind)
{
    eng::Ptr<TestEffect> effect(new TestEffect());
    effect->kind = kind;
    if (!effect->init()) {
        return nullptr;
    }
    return effect;
}

void TestEffect::reset()
{
    Effect::reset();
    type = kind;
    ++resets;
}

void BattleFixture::registerFrame(const std::string& name)
{
    // 4 x 4 pixels of 4 bytes each make 64 bytes, all 255: an opaque white square. The name serves
    // as both texture name and cache key.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(4, 4, std::move(pixels), name);
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 4.0f, 4.0f)), name);
}

void BattleFixture::setStage(int map, int level)
{
    Global::data.curMap = map;
    Global::data.curLevel = level;
}

void BattleFixture::SetUp()
{
    EngineFixture::SetUp();
    BattleState::resetToProcessStart();
    // The record is replaced whole before the stage and tank are set; the other way round the
    // defaults would wipe them. It also drops what an earlier test wrote.
    Global::data = SaveRecord{};
    setStage(1, 1);
    Global::data.tankType = 1;
    Global::data.tankLevel = 1;
    Global::data.maxMap = 1;
    Global::data.maxLevel = 1;

    // The longest name built here, such as player_bullet_3_3_8.png, has 23 characters, so nothing
    // is truncated.
    char name[64];
    for (int i = 1; i <= 9; ++i) {
        std::snprintf(name, sizeof(name), "enemy_bullet_%d.png", i);
        registerFrame(name);
    }
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof(name), "firerain_%d.png", i);
        registerFrame(name);
    }
    for (int tankType = 1; tankType <= 3; ++tankType) {
        for (const char* format : {"player_bullet_%d_1.png", "player_bullet_%d_2.png"}) {
            std::snprintf(name, sizeof(name), format, tankType);
            registerFrame(name);
        }
        for (int frame = 1; frame <= 8; ++frame) {
            std::snprintf(name, sizeof(name), "player_bullet_%d_3_%d.png", tankType, frame);
            registerFrame(name);
        }
    }
    // The tank's body, guns, armour and shield, and the pickups.
    for (int tankType = 1; tankType <= 3; ++tankType) {
        for (int i = 1; i <= 3; ++i) {
            std::snprintf(name, sizeof(name), "tank_%d_%d.png", tankType, i);
            registerFrame(name);
            std::snprintf(name, sizeof(name), "tank_armor_%d_%d.png", tankType, i);
            registerFrame(name);
        }
        for (int gun = 1; gun <= 2; ++gun) {
            std::snprintf(name, sizeof(name), "gun_%d_%d.png", tankType, gun);
            registerFrame(name);
        }
    }
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof(name), "protect_%d.png", i);
        registerFrame(name);
        std::snprintf(name, sizeof(name), "gold_coin_%d.png", i);
        registerFrame(name);
    }
    registerFrame("icon_power.png");

    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    step();

    EffectController::init(layer);
    DropController::init(layer);
    BulletController::init(layer);
    EnemyController::init(layer);

    Battle::setRunning(&battle);
    HookedBattle::Hooks& hooks = battle.hooks;
    hooks.playSound = [this](const std::string& file) { sounds.push_back(file); };
    hooks.createExplosion = [this](const eng::Vec2& p) { return record("small", p); };
    hooks.createBigExplosion = [this](const eng::Vec2& p) { return record("big", p); };
    hooks.createBulletExplosion = [this](const eng::Vec2& p) { return record("bullet", p); };
    hooks.countKill = [this](int kind) {
        ++combos;
        killedKinds.push_back(kind);
    };
    // The rush hooks read the fields at the time of the call, so a test can change rushing or
    // rushLeft in mid-battle and the next query sees it.
    hooks.isRushing = [this] { return rushing; };
    hooks.rushTime = [this] { return rushLeft; };
}

void BattleFixture::TearDown()
{
    // Taken down in the reverse sense of SetUp: battle state first, then the fixture's own
    // references and the cached frames, and the engine last, so that these are let go before the
    // engine fixture finishes.
    BattleState::resetToProcessStart();
    tank = nullptr;
    layer = nullptr;
    scene = nullptr;
    _blast = nullptr;
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EngineFixture::TearDown();
}

eng::Node* BattleFixture::record(const char* kind, const eng::Vec2& position)
{
    // The three explosion hooks share this recorder and differ only in the label. _blast holds the
    // latest node, so each call replaces the one before; the node is not put on the layer here.
    explosions.push_back({kind, position});
    _blast = eng::Node::create();
    return _blast;
}

TestEnemy* BattleFixture::placeEnemy(int kind, eng::Vec2 position, float hp, float radius)
{
    // The local Ptr lets go on return, so the raw pointer is good only while the active list or
    // the layer keeps the enemy. Health and maximum are equal, so it starts unhurt.
    eng::Ptr<TestEnemy> enemy = TestEnemy::create(kind);
    enemy->setPosition(position);
    enemy->setHp(hp);
    enemy->setMaxHp(hp);
    enemy->radius = radius;
    BattleState::current().enemy.enemies.push_back(enemy);
    layer->addChild(enemy);
    return enemy;
}

TestDrop* BattleFixture::placeDrop(int kind, eng::Vec2 position)
{
    eng::Ptr<TestDrop> drop = TestDrop::create(kind);
    drop->setPosition(position);
    BattleState::current().drop.drops.push_back(drop);
    layer->addChild(drop);
    return drop;
}

TestEffect* BattleFixture::placeEffect(int kind, eng::Vec2 position, eng::Vec2 velocity)
{
    eng::Ptr<TestEffect> effect = TestEffect::create(kind);
    effect->setPosition(position);
    effect->setMoveVelocity(1.0f);
    effect->setVector(velocity);
    BattleState::current().effect.effects.push_back(effect);
    layer->addChild(effect);
    return effect;
}

Player* BattleFixture::makeTank(eng::Vec2 position)
{
    // A second call replaces the fixture's reference but does not take the earlier tank off the
    // layer.
    tank = Player::create();
    tank->setPosition(position);
    layer->addChild(tank);
    return tank;
}

} // namespace battle_test
