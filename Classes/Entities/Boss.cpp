/*
 * Carries a boss from construction to the won battle on the numbers of a BossProfile. initBoss
 * builds the skeleton, resetBoss sets the strength and starts the flight in, and timers from
 * scheduleAttack set the pace of the attacks. startDeath cancels the timers it is given and stops
 * the old actions before it adds its own bombs and shaking; realDie follows after a delay.
 * giveReward drops the coins and ends the battle.
 */
#include "Entities/Boss.h"
#include "engine/base/StableMath.h"

#include "Controller/Battle.h"
#include "Controller/BulletController.h"
#include "Controller/PlayRules.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/ScreenShake.h"

#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr eng::Vec2 kStart{400.0f, 600.0f};
constexpr float kEntryDown = 3.0f;
constexpr float kEntrySide = 2.0f;
constexpr float kLeftX = 100.0f;
constexpr float kRightX = 700.0f;
constexpr float kMoveDist = -120.0f;

constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 4.0f;
constexpr float kWobbleStep = 0.05f;
constexpr float kWobbleRate = 2.0f;

// Hit points and coins grow with the map; a damaged record still plays map 1..3.
int mapNumber() { return std::clamp(Global::data.curMap, 1, 3); }

double toDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Each repeat goes down by `amount` and back up, so it takes 0.1 s and ends where it began.
eng::Ptr<eng::FiniteTimeAction> wobble(float amount, unsigned times)
{
    auto move = [](float dy) {
        return eng::EaseInOut::create(eng::MoveBy::create(kWobbleStep, eng::Vec2(0.0f, dy)), kWobbleRate);
    };
    return eng::Repeat::create(eng::Sequence::create(move(-amount), move(amount)), times);
}

} // namespace

// Enemy::init calls the virtual reset() before the skeleton exists, so a reset must cope with a
// null _skeleton. A missing skeleton does not fail the init.
bool Boss::initBoss(const BossProfile& profile)
{
    if (!Enemy::init()) {
        return false;
    }
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(languagePath + profile.skeletonFile);
    _skeleton = eng::Armature::create(profile.skeletonName);
    if (_skeleton) {
        addChild(_skeleton);
        _skeleton->getAnimation()->play("move");
    }
    return true;
}

// Enemy::reset writes default numbers, so the profile's values must come after it. With 1000 hit
// points, map 3 gives 3000 before the difficulty factor.
void Boss::resetBoss(const BossProfile& profile)
{
    Enemy::reset();
    // Set over what Enemy::reset gave, so the difficulty's factor is taken once.
    setFullHp(profile.hitPoints * static_cast<float>(mapNumber()));
    _enemyMoveDist = kMoveDist;
    radius = profile.radius;
    type = profile.type;
    _explosionsOnDeath = kExplosionsOnDeath;

    setPosition(kStart);
    const float y = profile.patrolY;
    const float leg = profile.legTime;
    // The patrol has no end, so a callback starts it once the 5 s entry is over. y and leg are
    // captured by value because the profile reference may be gone by then.
    runAction(eng::Sequence::create(
        eng::MoveTo::create(kEntryDown, eng::Vec2(kStart.x, y)), eng::MoveTo::create(kEntrySide, eng::Vec2(kLeftX, y)),
        eng::CallFunc::create([this, y, leg] {
            runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveTo::create(leg, eng::Vec2(kRightX, y)),
                                                                       eng::MoveTo::create(leg, eng::Vec2(kLeftX, y)))));
        })));
}

void Boss::scheduleAttack(const std::string& key, float base, float spread, std::function<void(float)> callback)
{
    unschedule(key);
    // Base 2, spread 1 and a draw of 0.5 give 2.5 s before the fireInterval factor.
    const float interval = (base + spread * eng::Random::real01()) * PlayRules::scale().fireInterval;
    schedule(std::move(callback), interval, eng::Scheduler::kRepeatForever, 0.0f, key);
}

void Boss::playMovement(const std::string& movement, bool stopFirst)
{
    if (!_skeleton) {
        return;
    }
    if (stopFirst) {
        _skeleton->getAnimation()->stop();
    }
    _skeleton->getAnimation()->play(movement);
}

bool Boss::hurt(float damage)
{
    // Enemy::hurt is bypassed, so its own flash does not play on the sprite as well.
    _skeletonFlash.play(_skeleton.get());
    _spriteFlash.play(sprite.get());
    return GameEntity::hurt(damage);
}

bool Boss::canFire() const { return !Battle::running().isGameOver() && _target != nullptr && _target->alive(); }

void Boss::startDeath(const BossProfile& profile, std::initializer_list<const char*> keys, bool stopSkeleton)
{
    // Hits that land in the same frame as the killing one do not start it again.
    if (!_alive) {
        return;
    }
    _alive = false;
    stopAllActions();
    for (const char* key : keys) {
        unschedule(key);
    }
    if (stopSkeleton && _skeleton) {
        _skeleton->getAnimation()->stop();
    }
    Battle::running().bossDead();

    // The bombs go off after this call has returned, so the timer keeps its own copy. bombCalls
    // must be at least 1, because -1 as an unsigned repeat count would be huge.
    const BossProfile copy = profile;
    schedule([this, copy](float) { bombOnce(copy); }, kBombInterval, static_cast<unsigned>(profile.bombCalls - 1),
             kBombInterval, "bomb");
    runAction(eng::Sequence::create(eng::DelayTime::create(kRealDieDelay), eng::CallFunc::create([this] { realDie(); })));
    runDeathShake(profile.lastShake);
}

// Blasts are children of the boss, so their place is relative to it and they shake along with it.
void Boss::bombOnce(const BossProfile& profile)
{
    eng::Ptr<eng::Sprite> blast = eng::Sprite::create();
    blast->setAnchorPoint({0.5f, 0.5f});
    const int x = eng::Random::rangeInt(profile.bombXMin, profile.bombXMax);
    const int y = eng::Random::rangeInt(profile.bombYMin, profile.bombYMax);
    blast->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(blast);
    if (eng::Ptr<eng::Animation> animation = eng::AnimationCache::getInstance()->getAnimation("expolde_2")) {
        if (eng::Ptr<eng::Animate> animate = eng::Animate::create(animation); animate && animation->getDuration() > 0.0f) {
            blast->runAction(eng::RepeatForever::create(animate));
        }
    }
    blast->setScale(eng::Random::rangeReal(0.3f, 0.6f));

    if (eng::Node* layer = getParent()) {
        // Bombs come every 0.15 s but a shake lasts 0.2 s, so the layer may still be displaced;
        // the new shake has to start from the origin.
        layer->setPosition(0.0f, 0.0f);
        eng::Ptr<eng::Shake> shake = screenShake(kShakeTime, kShakeStrength);
        shake->setTag(kShakeTag);
        layer->runAction(shake);
    }
}

void Boss::runDeathShake(float lastShake)
{
    constexpr unsigned kShortWobbles = 5;
    constexpr unsigned kLastWobbles = 999;
    // Half a second at 2, half a second at 8, then 99.9 s at lastShake, which outlasts the 2 s
    // until realDie.
    runAction(eng::Sequence::create(wobble(2.0f, kShortWobbles), wobble(8.0f, kShortWobbles),
                                    wobble(lastShake, kLastWobbles)));
}

void Boss::giveReward(const BossProfile& profile)
{
    _destroyed = true;
    const eng::Vec2 at = getPosition();
    const int perMap = eng::Random::rangeInt(profile.coinsMin, profile.coinsMax);
    // A draw of 10 on map 2 drops 20 coins.
    const int coins = perMap * mapNumber();
    for (int i = 0; i < coins; ++i) {
        const float dx = eng::Random::rangeReal(-profile.scatterX, profile.scatterX);
        const float dy = eng::Random::rangeReal(-profile.scatterY, profile.scatterY);
        const float h = eng::Random::rangeReal(-0.5f, 0.5f);
        Battle::running().spawnDrop(12, at + eng::Vec2(dx, dy), eng::Vec2(h, 1.0f));
    }
    for (int i = 0; i < _explosionsOnDeath; ++i) {
        const float dx = eng::Random::rangeReal(-50.0f, 50.0f);
        const float dy = eng::Random::rangeReal(-20.0f, 20.0f);
        Battle::running().createExplosion(at + eng::Vec2(dx, dy));
    }
    Battle::running().gameOver(true);
}

// Needs a target, so check canFire() first. The vector points from the target to the boss, and a
// negative move velocity turns it round in Bullet::setVector. A target straight below gives 90
// degrees, direction (0, 1) and rotation -180.
Boss::Aim Boss::aimFrom(const eng::Vec2& offset) const
{
    const eng::Vec2 d = getPosition() - _target->getPosition() + offset;
    const double a = eng::math::atan2(d.y, d.x);
    return {eng::Vec2(static_cast<float>(eng::math::cos(a)), static_cast<float>(eng::math::sin(a))),
            static_cast<float>(-toDegrees(a) - 90.0)};
}

void Boss::fireAtAngle(int kind, const eng::Vec2& offset, float degrees) const
{
    const double a = toRadians(degrees);
    const eng::Vec2 direction(static_cast<float>(eng::math::cos(a)), static_cast<float>(eng::math::sin(a)));
    if (Bullet* bullet = BulletController::spawnBullet(kind, getPosition() + offset, direction)) {
        bullet->setRotation(-degrees);
    }
}

// `offset` moves the muzzle and `aimOffset` only the aim. Equal values aim exactly from the
// muzzle; different ones shift the line of fire.
void Boss::fireAimed(int kind, const eng::Vec2& offset, const eng::Vec2& aimOffset) const
{
    const Aim aim = aimFrom(aimOffset);
    if (Bullet* bullet = BulletController::spawnBullet(kind, getPosition() + offset, aim.direction)) {
        bullet->setRotation(aim.rotation);
    }
}

// The direction is up, so the shot goes down only with a negative move velocity.
void Boss::fireDown(int kind, const eng::Vec2& offset) const
{
    if (Bullet* bullet = BulletController::spawnBullet(kind, getPosition() + offset, eng::Vec2(0.0f, 1.0f))) {
        bullet->setRotation(0.0f);
    }
}
