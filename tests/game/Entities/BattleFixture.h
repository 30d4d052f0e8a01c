#pragma once

#include "Controller/Battle.h"
#include "Entities/Drop.h"
#include "Entities/Effect.h"
#include "Entities/Enemy.h"
#include "Entities/Player.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace battle_test {

// An enemy of a chosen kind that stays where it is put and counts what is done to it.
class TestEnemy : public Enemy {
public:
    static eng::Ptr<TestEnemy> create(int kind);
    ~TestEnemy() override;

    void reset() override;
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void die() override
    {
        ++deaths;
        Enemy::die();
    }
    // Not alive, but its death sequence is not over.
    void startDying()
    {
        _alive = false;
        _destroyed = false;
    }

    int kind = 0;
    int resets = 0;
    int starts = 0;
    int stops = 0;
    int deaths = 0;
    // Set when the object is destroyed; points at a flag the test owns.
    bool* destroyedFlag = nullptr;
};

// A pickup of a chosen kind that counts collections and resets.
class TestDrop : public Drop {
public:
    static eng::Ptr<TestDrop> create(int kind);
    void reset() override;
    void pickUpAction() override { ++pickUps; }
    // What the end of a collection does.
    void collect() { _alive = false; }

    int kind = 0;
    int resets = 0;
    int pickUps = 0;
};

class TestEffect : public Effect {
public:
    static eng::Ptr<TestEffect> create(int kind);
    void reset() override;

    int kind = 0;
    int resets = 0;
};

// A battle whose answers are set one by one; what is left unset answers as no battle does.
class HookedBattle : public Battle {
public:
    struct Hooks {
        std::function<void(const std::string& file)> playSound;
        std::function<eng::Node*(const eng::Vec2& position)> createExplosion;
        std::function<eng::Node*(const eng::Vec2& position)> createBigExplosion;
        std::function<eng::Node*(const eng::Vec2& position)> createBulletExplosion;
        std::function<void(int kind, const eng::Vec2& point, const eng::Vec2& direction)> spawnDrop;
        std::function<bool()> hasScene;
        std::function<void(int kind)> countKill;
        std::function<bool()> isRushing;
        std::function<float()> rushTime;
        std::function<bool()> startRushKill;
        std::function<bool()> isGameOver;
        std::function<void()> setGameOver;
        std::function<bool()> isBossDead;
        std::function<void()> bossDead;
        std::function<void(bool win)> gameOver;
        std::function<void(int amount)> addGold;
        std::function<eng::Node*()> hpBar;
        std::function<eng::Node*()> powerBar;
    };
    Hooks hooks;

    void playSound(const std::string& file) override;
    eng::Node* createExplosion(const eng::Vec2& position) override;
    eng::Node* createBigExplosion(const eng::Vec2& position) override;
    eng::Node* createBulletExplosion(const eng::Vec2& position) override;
    void spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction) override;
    bool hasScene() const override;
    void countKill(int kind) override;
    bool isRushing() const override;
    float rushTime() const override;
    bool startRushKill() override;
    bool isGameOver() const override;
    void setGameOver() override;
    bool isBossDead() const override;
    void bossDead() override;
    void gameOver(bool win) override;
    void addGold(int amount) override;
    eng::Node* hpBar() const override;
    eng::Node* powerBar() const override;
};

struct Explosion {
    std::string kind;
    eng::Vec2 position;
};

// A running battle layer bound to the four controllers, on map 1 level 1 with tank 1
// level 1, every bullet picture registered, and `battle` in place with recorders on
// sounds, explosions, kills and the rush; a fresh BattleState before and after.
class BattleFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A tiny picture under `name` in the sprite-frame cache.
    static void registerFrame(const std::string& name);
    static void setStage(int map, int level);

    // Puts an enemy straight into the active list and onto the layer.
    TestEnemy* placeEnemy(int kind, eng::Vec2 position, float hp, float radius);
    TestDrop* placeDrop(int kind, eng::Vec2 position);
    TestEffect* placeEffect(int kind, eng::Vec2 position, eng::Vec2 velocity);
    Player* makeTank(eng::Vec2 position);

    // The node handed back by the latest explosion hook.
    eng::Node* lastBlast() const { return _blast.get(); }
    bool isOnLayer(const eng::Node* node) const { return node != nullptr && node->getParent() == layer.get(); }

    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> layer;
    eng::Ptr<Player> tank;
    HookedBattle battle;
    std::vector<std::string> sounds;
    std::vector<Explosion> explosions;
    int combos = 0;
    // The kind of each enemy shot down, as the tasks are told.
    std::vector<int> killedKinds;
    bool rushing = false;
    float rushLeft = 0.0f;

private:
    eng::Node* record(const char* kind, const eng::Vec2& position);
    eng::Ptr<eng::Node> _blast;
};

} // namespace battle_test
