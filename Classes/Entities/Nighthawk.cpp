#include "Entities/Nighthawk.h"

#include "Controller/Battle.h"

#include "engine/platform/Random.h"

namespace {

constexpr int kType = 1003;
constexpr const char* kPicture = "ui/enemy/npc07.png";
constexpr float kHpPerHalfStage = 250.0f;
constexpr float kRadius = 40.0f;
constexpr float kMoveDist = -300.0f;
constexpr int kExplosions = 2;
// Attacks every kAttackBase + kAttackSpan x u seconds, u drawn at each start.
constexpr float kAttackBase = 0.7f;
constexpr float kAttackSpan = 2.0f;

} // namespace

eng::Ptr<Nighthawk> Nighthawk::create() { return eng::createWithInit<Nighthawk>(); }

bool Nighthawk::init()
{
    if (!Enemy::init() || !initPicture(kPicture)) {
        return false;
    }
    addSmokeTrail(eng::Vec2(0.0f, 60.0f));
    return true;
}

void Nighthawk::reset()
{
    Enemy::reset();
    type = kType;
    // Aircraft met during the rush fall to any hit.
    setFullHp(Battle::running().isRushing() ? 1.0f : kHpPerHalfStage * static_cast<float>(stageHalf()));
    radius = kRadius;
    _enemyMoveDist = kMoveDist;
    _explosionsOnDeath = kExplosions;
}

void Nighthawk::start() { scheduleAttack(kAttackBase + kAttackSpan * eng::Random::real01()); }

void Nighthawk::stop() { cancelAttack(); }

void Nighthawk::shoot(float /*dt*/)
{
    if (!mayAttack(true)) {
        return;
    }
    // One aim from the centre for both guns.
    const Aim aim = aimAtTarget();
    fire(111, getPosition() + eng::Vec2(40.0f, -20.0f), aim.direction, aim.rotation);
    fire(111, getPosition() + eng::Vec2(-40.0f, -20.0f), aim.direction, aim.rotation);
}
