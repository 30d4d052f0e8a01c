/*
 * Gives enemies their shared life: strength by stage, a timed attack, aiming, and a death that
 * leaves pickups. init and reset set the defaults, and reset ends by restarting the attack through
 * the virtual stop and start. The aircraft helpers lay a profile's numbers over those defaults. A
 * running attack timer calls shoot, and die stops the attack before it drops anything.
 */
#include "Entities/Enemy.h"
#include "engine/base/StableMath.h"

#include "Controller/Battle.h"
#include "Controller/BulletController.h"
#include "Controller/PlayRules.h"
#include "Controller/DropController.h"
#include "Entities/StageIndex.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kDefaultType = 1005;
constexpr float kDefaultHpPerHalfStage = 150.0f;
constexpr float kDefaultRadius = 40.0f;
constexpr float kDefaultMoveDist = -300.0f;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr int kGoldKind = 11;
constexpr int kPowerKind = 14;

float degrees(double radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

// On the furthest level unlocked the player earns more gold.
bool onFurthestLevel()
{
    return Global::data.curMap == Global::data.maxMap && Global::data.curLevel == Global::data.maxLevel;
}

} // namespace

bool Enemy::init()
{
    if (!Node::init()) {
        return false;
    }
    // Virtual, so a kind's own reset runs here before its picture has been made.
    reset();
    return true;
}

// Whole division: stages 4 and 5 both give 2.
int Enemy::stageHalf() { return StageIndex::current() / 2; }

// Takes the hit points before difficulty. Calling it again replaces the value, so the factor does
// not pile up.
void Enemy::setFullHp(float hp)
{
    const float scaled = hp * PlayRules::scale().enemyHp;
    _hp = scaled;
    _maxHp = scaled;
}

void Enemy::reset()
{
    GameEntity::reset();
    _target = nullptr;
    type = kDefaultType;
    setFullHp(kDefaultHpPerHalfStage * static_cast<float>(stageHalf()));
    radius = kDefaultRadius;
    _explosionsOnDeath = 1;
    _enemyMoveDist = kDefaultMoveDist;
    _moveMode = 1;
    setColor(kWhite);
    // Stopping first keeps a reused enemy from carrying on with its old attack.
    stop();
    start();
}

bool Enemy::initAircraft(const AircraftProfile& profile)
{
    if (!Enemy::init() || !initPicture(profile.picture)) {
        return false;
    }
    // A smokeY of zero means no trail.
    if (profile.smokeY != 0.0f) {
        addSmokeTrail(eng::Vec2(0.0f, profile.smokeY));
    }
    return true;
}

void Enemy::resetAircraft(const AircraftProfile& profile)
{
    // Must come first, since it writes the default type, hit points and radius. 100 per half stage
    // at stage 6 gives 300 before the difficulty factor.
    Enemy::reset();
    type = profile.type;
    const bool frail = profile.frailInRush && Battle::running().isRushing();
    setFullHp(frail ? 1.0f : profile.hpPerHalfStage * static_cast<float>(stageHalf()));
    radius = profile.radius;
    _enemyMoveDist = profile.moveDist;
    _explosionsOnDeath = profile.explosions;
}

void Enemy::startAttacks(const AircraftProfile& profile)
{
    scheduleAttack(profile.attackBase + profile.attackSpan * eng::Random::real01());
}

bool Enemy::initPicture(const std::string& file)
{
    sprite = eng::Sprite::create(languagePath + file);
    if (!sprite) {
        return false;
    }
    // The picture's 90 and the node's -90 cancel out, so it shows upright while the node itself
    // stays turned.
    sprite->setRotation(90.0f);
    addChild(sprite);
    setRotation(-90.0f);
    return true;
}

// The trail is only decoration: without a picture or particle data the enemy goes on without it.
// It hangs on the sprite at order -1 to be drawn behind it.
void Enemy::addSmokeTrail(const eng::Vec2& offset)
{
    if (!sprite) {
        return;
    }
    eng::Ptr<eng::ParticleSystem> smoke =
        eng::ParticleSystem::createWithDictionary(ParticleManager::getInstance()->getPlistData("emission"));
    if (!smoke) {
        return;
    }
    smoke->setSpriteFrame("missileSmoke.png");
    smoke->setPosition(offset);
    smoke->setRotation(90.0f);
    smoke->setPositionType(eng::ParticleSystem::PositionType::Relative);
    sprite->addChild(smoke, -1);
}

void Enemy::scheduleAttack(float interval)
{
    // A second call replaces the running timer instead of adding another.
    cancelAttack();
    schedule([this](float dt) { shoot(dt); }, interval * PlayRules::scale().fireInterval, eng::Scheduler::kRepeatForever,
             0.0f, kAttackKey);
}

void Enemy::cancelAttack() { unschedule(kAttackKey); }

// With `rushToo` the rush holds fire as well; without it only the end of the battle or a missing
// or dead target does.
bool Enemy::mayAttack(bool rushToo) const
{
    if (Battle::running().isGameOver()) {
        return false;
    }
    if (_target == nullptr || !_target->alive()) {
        return false;
    }
    return !(rushToo && Battle::running().isRushing());
}

// The direction points from the target to the enemy. With the enemy at (500, 400) and the target
// at (200, 100) the angle is 45 degrees, the direction about (0.71, 0.71) and the rotation -135.
// Without a target the difference is zero and the aim means nothing, so check mayAttack first.
Enemy::Aim Enemy::aimAtTarget() const
{
    const eng::Vec2 target = _target != nullptr ? _target->getPosition() : getPosition();
    const eng::Vec2 d = getPosition() - target;
    const double a = eng::math::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
    return {eng::Vec2(static_cast<float>(eng::math::cos(a)), static_cast<float>(eng::math::sin(a))), -degrees(a) - 90.0f};
}

void Enemy::fire(int kind, const eng::Vec2& at, const eng::Vec2& direction, float rotation) const
{
    if (Bullet* bullet = BulletController::spawnBullet(kind, at, direction)) {
        bullet->setRotation(rotation);
    }
}

bool Enemy::hurt(float damage)
{
    _hitFlash.play(sprite.get());
    return GameEntity::hurt(damage);
}

// At -300 and a step of 1/60 s the distance passed on is -5.
void Enemy::update(float dt, eng::Node* /*tank*/) { move(dt * _enemyMoveDist, dt); }

void Enemy::setTurnRate(float rate)
{
    _turnRate = rate;
    _moveMode = 2;
}

// Mode 1 starts beyond the left edge and mode 2 beyond the right, mirrored. Other values are only
// stored.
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
        // Flips the sign each time, so call it once after a reset, which restores the distance.
        _enemyMoveDist = -_enemyMoveDist;
        if (sprite) {
            sprite->setScaleX(-1.0f);
        }
        const int x = eng::Random::rangeInt(880, 950);
        const int y = eng::Random::rangeInt(240, 420);
        setPosition(static_cast<float>(x), static_cast<float>(y));
    }
}

// Up to 20 either way on both axes, so several pickups do not lie on one spot.
eng::Vec2 Enemy::dropPoint()
{
    const float x1 = eng::Random::real01();
    const float y1 = eng::Random::real01();
    return getPosition() + eng::Vec2(x1 * 40.0f - 20.0f, y1 * 40.0f - 20.0f);
}

void Enemy::dropPickups(int kind, int count)
{
    for (int i = 0; i < count; ++i) {
        const eng::Vec2 at = dropPoint();
        const float x2 = eng::Random::real01();
        DropController::spawnDrop(kind, at, eng::Vec2(x2 - 0.5f, 1.0f));
    }
}

void Enemy::die()
{
    // A second death (another hit in the same pass) drops nothing more.
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    _alive = false;
    // Cancels the attack through the kind's own stop, so a dead enemy does not shoot.
    stop();

    const int roll = eng::Random::rangeInt(1, 3);
    // Rolls of 1, 2 and 3 give that much gold on the furthest level, but 0, 1 and 1 elsewhere.
    dropPickups(kGoldKind, onFurthestLevel() ? roll : roll / 2);
    if (!Battle::running().isRushing()) {
        dropPickups(kPowerKind, eng::Random::rangeInt(0, 2));
    }
    for (int i = 0; i < _explosionsOnDeath; ++i) {
        const float x = eng::Random::real01();
        const float y = eng::Random::real01();
        // Spread up to 50 sideways and 20 up or down, so that several explosions cover the
        // aircraft.
        Battle::running().createExplosion(getPosition() + eng::Vec2(x * 100.0f - 50.0f, y * 40.0f - 20.0f));
    }
}
