/*
 * Runs a slow enemy that fires single unaimed shots on a timer of 1 to 3 seconds, drawn again at
 * each start.
 */
#include "Entities/Helicopter.h"


#include "engine/platform/Random.h"

namespace {

constexpr int kType = 1006;
constexpr const char* kPicture = "ui/enemy/npc04.png";
constexpr float kHpPerHalfStage = 200.0f;
constexpr float kRadius = 35.0f;
constexpr float kMoveDist = -100.0f;
constexpr int kExplosions = 1;
// Attacks every kAttackBase + kAttackSpan x u seconds, u drawn at each start.
constexpr float kAttackBase = 1.0f;
constexpr float kAttackSpan = 2.0f;

} // namespace

eng::Ptr<Helicopter> Helicopter::create() { return eng::createWithInit<Helicopter>(); }

bool Helicopter::init()
{
    if (!Enemy::init() || !initPicture(kPicture)) {
        return false;
    }
    return true;
}

void Helicopter::reset()
{
    // The base reset fills in its own defaults, so it must run first; the kind's values then
    // replace them. A stage index of 7 gives 3 x 200 = 600 hit points.
    Enemy::reset();
    type = kType;
    setFullHp(kHpPerHalfStage * static_cast<float>(stageHalf()));
    radius = kRadius;
    _enemyMoveDist = kMoveDist;
    _explosionsOnDeath = kExplosions;
}

void Helicopter::start() { scheduleAttack(kAttackBase + kAttackSpan * eng::Random::real01()); }

void Helicopter::stop() { cancelAttack(); }

void Helicopter::shoot(float /*dt*/)
{
    if (mayAttack(false)) {
        // Upward direction, since this bullet's move velocity is -200.
        fire(110, getPosition(), eng::Vec2(0.0f, 1.0f), 0.0f);
    }
}
