#include "Entities/Enemy.h"

#include "Entities/StageIndex.h"

#include "engine/platform/Random.h"

namespace {

constexpr int kDefaultType = 1005;
constexpr float kDefaultRadius = 40.0f;
constexpr float kDefaultMoveDist = -300.0f;

} // namespace

bool Enemy::init()
{
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}

void Enemy::reset()
{
    GameEntity::reset();
    _target = nullptr;
    type = kDefaultType;
    const float hp = 150.0f * static_cast<float>(StageIndex::current() / 2);
    _hp = hp;
    _maxHp = hp;
    radius = kDefaultRadius;
    _explosionsOnDeath = 1;
    _enemyMoveDist = kDefaultMoveDist;
    _moveMode = 1;
    setColor(eng::Color3B{255, 255, 255});
    stop();
    start();
}

void Enemy::die()
{
    _destroyed = true;
    _alive = false;
    stop();
}

void Enemy::update(float dt, eng::Node* /*tank*/) { move(dt * _enemyMoveDist, dt); }

void Enemy::setDirectMode(int mode)
{
    _directMode = mode;
    if (mode == 1) {
        if (sprite) {
            sprite->setScaleX(1.0f);
        }
        const int x = eng::Random::rangeInt(-150, -80);
        const int y = eng::Random::rangeInt(240, 420);
        setPosition(static_cast<float>(x), static_cast<float>(y));
    } else if (mode == 2) {
        _enemyMoveDist = -_enemyMoveDist;
        if (sprite) {
            sprite->setScaleX(-1.0f);
        }
        const int x = eng::Random::rangeInt(880, 950);
        const int y = eng::Random::rangeInt(240, 420);
        setPosition(static_cast<float>(x), static_cast<float>(y));
    }
}
