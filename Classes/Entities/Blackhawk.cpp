#include "Entities/Blackhawk.h"

#include "Controller/Battle.h"

#include "engine/platform/Random.h"

namespace {

constexpr int kType = 1004;
constexpr const char* kPicture = "ui/enemy/npc09.png";
constexpr float kHpPerHalfStage = 300.0f;
constexpr float kRadius = 40.0f;
constexpr float kMoveDist = -300.0f;
constexpr int kExplosions = 2;
// Attacks every kAttackBase + kAttackSpan x u seconds, u drawn at each start.
constexpr float kAttackBase = 0.5f;
constexpr float kAttackSpan = 0.5f;

} // namespace

eng::Ptr<Blackhawk> Blackhawk::create() { return eng::createWithInit<Blackhawk>(); }

bool Blackhawk::init()
{
    if (!Enemy::init() || !initPicture(kPicture)) {
        return false;
    }
    addSmokeTrail(eng::Vec2(0.0f, 50.0f));
    return true;
}

void Blackhawk::reset()
{
    Enemy::reset();
    type = kType;
    // Aircraft met during the rush fall to any hit.
    setFullHp(Battle::running().isRushing() ? 1.0f : kHpPerHalfStage * static_cast<float>(stageHalf()));
    radius = kRadius;
    _enemyMoveDist = kMoveDist;
    _explosionsOnDeath = kExplosions;
}

void Blackhawk::start() { scheduleAttack(kAttackBase + kAttackSpan * eng::Random::real01()); }

void Blackhawk::stop() { cancelAttack(); }

void Blackhawk::shoot(float /*dt*/)
{
    if (mayAttack(true)) {
        fire(112, getPosition(), eng::Vec2(0.0f, 1.0f), 0.0f);
    }
}
