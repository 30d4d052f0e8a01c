/*
 * Keeps the tank's state, builds its model and drives its firing. init() takes the battle's
 * current-tank slot, reset() reads type and level from the saved record, and setupModel() picks
 * pictures by them, so that order matters. refreshPlayerState() then dresses the model and asks
 * for the timers, which wait until the node is on stage. From there update() follows the scope
 * while the timers call shoot() and shootMissile(), which spawn through BulletController. Hits,
 * power and gold are passed on to the running Battle and its bars.
 */
#include "Entities/Player.h"
#include "engine/base/StableMath.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/PlayRules.h"
#include "Entities/FrameAnimation.h"
#include "Systems/Global.h"
#include "Systems/ScreenShake.h"
#include "Widgets/DynamicChange.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>


namespace {

constexpr float kRadius = 50.0f;
// Units per second. At 60 updates a second one step is about 3.3 units.
constexpr float kMoveVelocity = 200.0f;
// Degrees per second, so 1 degree per update at 60 updates a second.
constexpr float kRotateVelocity = 60.0f;
constexpr float kMaxPower = 100.0f;
constexpr float kGroundY = 64.0f;
constexpr float kMinX = 0.0f;
constexpr float kMaxX = 800.0f;
// Display mode aims straight up at this height.
constexpr float kDisplayAimY = 800.0f;
// Stops the tank from trembling about its goal: at 60 updates a second, a tank 3 units off steps
// 3.3, lands 0.3 past the goal and rests there. A faster tank or longer updates need a wider zone.
constexpr float kDriveDeadZone = 2.0f;
// The same for the guns: 1.5 degrees off, one step of 1 degree leaves 0.5, which is inside the
// zone.
constexpr float kTurnDeadZone = 1.0f;
constexpr float kVolleySeconds = 0.12f;
constexpr float kMissileSeconds = 2.0f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 4.0f;
constexpr float kBarSeconds = 0.2f;
// Longer than kBarSeconds, so the gauge has finished filling before it starts to empty.
constexpr float kEmptyPowerDelay = 0.5f;
// A hit's tint: the tank's own colours pushed toward red, drawn only.
constexpr eng::Color3B kHitTint{255, 70, 70};
constexpr eng::Color3B kNoTint{255, 255, 255};
// Six 1/60 s steps end a 0.1 s tint, whatever the sum rounds to.
constexpr float kTintEndSlack = 1e-4f;
// Where a touch may put the scope.
constexpr eng::Rect kTouchScopeArea{0.0f, 64.0f, 800.0f, 356.0f};

// The keys name the timers: startTimers() schedules under them and stop() cancels by them, so both
// must use the same constants.
constexpr const char* kShootKey = "shoot";
constexpr const char* kMissileKey = "shootMissile";

constexpr int kBullet = 101;
constexpr int kBulletM = 102;
constexpr int kBulletS = 103;
constexpr int kMissile = 104;

using Gun = Player::Gun;

using Shot = Player::Shot;

// Angles add to the gun's own rotation. With the tank aiming straight up, these two leave at 4 and
// -4 degrees, while a shot at 0 from the left gun leaves at -25.
constexpr Shot kTank1Level1[] = {{Gun::Centre, kBullet, 4}, {Gun::Centre, kBullet, -4}};
constexpr Shot kTank1Level2[] = {
    {Gun::Centre, kBulletM, 4}, {Gun::Centre, kBulletM, -4}, {Gun::Left, kBullet, 0}, {Gun::Right, kBullet, 0}};
constexpr Shot kTank1Level3[] = {{Gun::Centre, kBulletS, 0},
                                 {Gun::Left, kBulletM, 2},
                                 {Gun::Left, kBulletM, -2},
                                 {Gun::Right, kBulletM, -2},
                                 {Gun::Right, kBulletM, 2}};
constexpr Shot kTank2Level1[] = {{Gun::Centre, kBullet, 4}, {Gun::Centre, kBullet, -4}, {Gun::Centre, kBullet, 0}};
constexpr Shot kTank2Level2[] = {{Gun::Centre, kBulletM, 4}, {Gun::Centre, kBulletM, -4}, {Gun::Centre, kBulletM, 0}, {Gun::Left, kBullet, 4}, {Gun::Left, kBullet, -4}, {Gun::Right, kBullet, -4}, {Gun::Right, kBullet, 4}};
constexpr Shot kTank2Level3[] = {{Gun::Left, kBulletM, 4}, {Gun::Left, kBulletM, -4}, {Gun::Left, kBulletM, 0}, {Gun::Right, kBulletM, -4}, {Gun::Right, kBulletM, 4}, {Gun::Right, kBulletM, 0}, {Gun::Centre, kBulletS, 0}};
constexpr Shot kTank3Level1[] = {{Gun::Centre, kBullet, 4}, {Gun::Centre, kBullet, -4}, {Gun::Centre, kBullet, 0}};
constexpr Shot kTank3Level2[] = {{Gun::Centre, kBulletS, 0, 0.8f},
                                 {Gun::Left, kBulletM, 4},
                                 {Gun::Left, kBulletM, -4},
                                 {Gun::Right, kBulletM, -4},
                                 {Gun::Right, kBulletM, 4}};
// The side guns only; the centre shot comes with every second volley.
constexpr Shot kTank3Level3[] = {{Gun::Left, kBulletM, 4}, {Gun::Left, kBulletM, -4}, {Gun::Left, kBulletM, 0}, {Gun::Right, kBulletM, -4}, {Gun::Right, kBulletM, 4}, {Gun::Right, kBulletM, 0}};
// The last value, 2, is what volleyShots() reports to its callers; the actual rhythm is kept by
// the counter in shoot(), so a change of rhythm has to be made in both places.
constexpr Shot kTank3Level3Centre{Gun::Centre, kBulletS, 0, 1.0f, 2};

struct Volley {
    const Shot* shots;
    std::size_t count;
};

// Takes the array by reference so that its length comes from the type and cannot disagree with the
// table. The result points into the array, which therefore has to outlive it, as the constants
// above do.
template <std::size_t N>
constexpr Volley volley(const Shot (&shots)[N])
{
    return {shots, N};
}

// [type - 1][level - 1]
constexpr Volley kVolleys[3][3] = {
    {volley(kTank1Level1), volley(kTank1Level2), volley(kTank1Level3)},
    {volley(kTank2Level1), volley(kTank2Level2), volley(kTank2Level3)},
    {volley(kTank3Level1), volley(kTank3Level2), volley(kTank3Level3)},
};

// [type - 1][take]: three takes of each tank's shot, played in turn so a stream of shots
// does not repeat one sound.
constexpr const char* kShotSounds[3][3] = {
    {"sounds/bullet1.mp3", "sounds/bullet1_2.mp3", "sounds/bullet1_3.mp3"},
    {"sounds/bullet2.mp3", "sounds/bullet2_2.mp3", "sounds/bullet2_3.mp3"},
    {"sounds/bullet3.mp3", "sounds/bullet3_2.mp3", "sounds/bullet3_3.mp3"},
};

// Serves for type and level alike; it must hold before either is used, less one, as a table index.
bool inRange(int value) { return value >= 1 && value <= 3; }


float degreesToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
float radiansToDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// 150 x type + 50 x level; an unknown type (or a wild level from a damaged record)
// keeps the hit points the tank had.
bool tankHitPoints(int tankType, int tankLevel, float* hp)
{
    // The level is let through well beyond 1..3, but bounded so that the multiplication below
    // cannot overflow. Type 2 at level 3 gives 300 + 150 = 450.
    if (tankType < 1 || tankType > 3 || tankLevel < -1000 || tankLevel > 1000) {
        return false;
    }
    *hp = static_cast<float>(150 * tankType + 50 * tankLevel);
    return true;
}

std::string typeName(const char* format, int tankType) { return FrameAnimation::formatName(format, tankType); }

std::string armorName(int tankType, int tankLevel)
{
    return FrameAnimation::formatName(typeName("tank_armor_%d_%d.png", tankType), tankLevel);
}

// A missing picture leaves an empty sprite so the tank still works; the frame cache
// records the name.
eng::Ptr<eng::Sprite> spriteOrEmpty(const std::string& frameName)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : eng::Sprite::create();
}

// Angles from atan2 come in (-180, 180] plus an offset; this brings one back there.
float normalisedDegrees(float degrees)
{
    // The range is open at the bottom: -270 becomes 90, and exactly -180 becomes 180.
    while (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    while (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

} // namespace

eng::Ptr<Player> Player::create() { return eng::createWithInit<Player>(); }

// A plain pointer that owns nothing; null when no tank is current.
Player* Player::getInstance() { return BattleState::current().tank.current; }

void Player::setInstance(Player* player) { BattleState::current().tank.current = player; }

Player::~Player()
{
    // A newer tank may have taken the slot by now, and its pointer must survive the end of this
    // one.
    if (BattleState::current().tank.current == this) {
        BattleState::current().tank.current = nullptr;
    }
}

bool Player::init()
{
    if (!Node::init()) {
        return false;
    }
    setInstance(this);
    // Has to come before setupModel(), which chooses its pictures by the type and level read here.
    reset();
    if (!setupModel()) {
        // The caller gets no tank after a failure, so the slot must not go on pointing at this
        // one.
        if (BattleState::current().tank.current == this) {
            BattleState::current().tank.current = nullptr;
        }
        return false;
    }
    return true;
}

void Player::reset()
{
    _protectTime = 0.0f;
    _moveVelocity = kMoveVelocity;
    _rotateVelocity = kRotateVelocity;
    radius = kRadius;
    _tankType = Global::data.tankType;
    _tankLevel = Global::data.tankLevel;
    float hp = 0.0f;
    // For a type or level that is refused, the old hit points stay rather than becoming 0.
    if (tankHitPoints(_tankType, _tankLevel, &hp)) {
        _hp = hp;
        _maxHp = hp;
    }
    _alive = true;
    _power = 0.0f;
    _maxPower = kMaxPower;
    _displayMode = false;
}

bool Player::setupModel()
{
    // The body is the one picture the tank cannot do without; the parts below fall back to empty
    // sprites.
    sprite = eng::Sprite::createWithSpriteFrameName(typeName("tank_%d_1.png", _tankType));
    if (!sprite) {
        return false;
    }
    _centreGun = spriteOrEmpty(typeName("gun_%d_1.png", _tankType));
    _leftGun = spriteOrEmpty(typeName("gun_%d_2.png", _tankType));
    _rightGun = spriteOrEmpty(typeName("gun_%d_2.png", _tankType));
    for (eng::Sprite* gun : {_centreGun.get(), _leftGun.get(), _rightGun.get()}) {
        // The pivot sits a fifth of the way up the barrel, so a gun swings about its lower end.
        // The negative order draws it behind the body.
        gun->setAnchorPoint({0.5f, 0.2f});
        sprite->addChild(gun, -1);
    }
    _centreGun->setRotation(0.0f);
    _leftGun->setRotation(-kSideGunAngle);
    _rightGun->setRotation(kSideGunAngle);
    _armor = spriteOrEmpty(armorName(_tankType, _tankLevel));
    _armor->setAnchorPoint({0.5f, 0.5f});
    sprite->addChild(_armor);
    addChild(sprite);

    _protect = spriteOrEmpty("protect_1.png");
    _protect->setPosition(0.0f, 0.0f);
    _protect->runAction(FrameAnimation::loop("protect_%d.png", 1, 4, 0.08f));
    // A child of the tank and not of the body sprite, so the hit tint, which spreads from the body
    // to its children, does not colour the shield.
    addChild(_protect, 10);

    refreshPlayerState();
    return true;
}

void Player::refreshPlayerState()
{
    // Testing the body is enough for the guns and armour too, since setupModel() makes them right
    // after it.
    if (sprite) {
        // Without this, each refresh would add another frame loop on top of the running one.
        sprite->stopAllActions();
        sprite->setSpriteFrame(typeName("tank_%d_1.png", _tankType));
        // The type is filled in here and the escaped %%d is left for the frame number, so type 2
        // plays tank_2_1.png to tank_2_3.png.
        sprite->runAction(FrameAnimation::loop(typeName("tank_%d_%%d.png", _tankType), 1, 3, 0.1f));
        // Read after the new frame is set, because the guns and armour are centred on the width of
        // the new body.
        const float w = sprite->getContentSize().width;
        _armor->setSpriteFrame(armorName(_tankType, _tankLevel));
        _centreGun->setSpriteFrame(typeName("gun_%d_1.png", _tankType));
        _leftGun->setSpriteFrame(typeName("gun_%d_2.png", _tankType));
        _rightGun->setSpriteFrame(typeName("gun_%d_2.png", _tankType));
        _centreGun->setPosition(w / 2.0f, 30.0f);
        _leftGun->setPosition(w / 2.0f - 20.0f, 35.0f);
        _rightGun->setPosition(w / 2.0f + 20.0f, 35.0f);
        _armor->setPosition(w / 2.0f, 32.0f);
        const bool sideGuns = _tankLevel == 2 || _tankLevel == 3;
        _leftGun->setVisible(sideGuns);
        _rightGun->setVisible(sideGuns);
    }
    // A battle paused around this call (the garage opened from the pause dialog) must
    // find the new timers paused as well, or the tank would fire behind the dialog.
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // Asked before the old timers are cancelled, so the answer describes the tank as the caller
    // left it.
    const bool paused = scheduler->isTargetPaused(this);
    stop();
    unscheduleUpdate();
    // Must follow stop(), which clears the flag. Off stage it stays set and onEnter() starts the
    // timers; on stage startTimers() clears it at once.
    _timersPending = true;
    if (isRunning()) {
        startTimers();
        if (paused) {
            scheduler->pauseTarget(this);
        }
    }
}

void Player::onEnter()
{
    GameEntity::onEnter();
    // Entering the stage again without a refresh in between starts nothing new, as the flag is
    // already clear.
    if (_timersPending) {
        startTimers();
    }
}

// Timers hold their node, so a tank that never goes on stage gets none and can go away.
void Player::startTimers()
{
    _timersPending = false;
    // The level is looked at just here, so a change through setTankLevel() alters the missile
    // timer only after the next refreshPlayerState().
    if (_tankLevel == 3) {
        schedule([this](float dt) { shootMissile(dt); }, kMissileSeconds, eng::Scheduler::kRepeatForever, 0.0f,
                 kMissileKey);
    }
    schedule([this](float dt) { shoot(dt); }, kVolleySeconds, eng::Scheduler::kRepeatForever, 0.0f, kShootKey);
    scheduleUpdate();
}

void Player::stop()
{
    // Also withdraws a start still waiting for onEnter(). update() is left scheduled, so a stopped
    // tank keeps driving and aiming.
    _timersPending = false;
    unschedule(kShootKey);
    unschedule(kMissileKey);
}

bool Player::bossIsDead() const
{
    return Battle::running().isBossDead();
}

void Player::update(float dt)
{
    // Comes before the steering, so a tint runs out even when there is no scope to follow.
    fadeHitTint(dt);
    const eng::Vec2 here = getPosition();
    const eng::Node* scope = _scope;
    if (_displayMode || scope != nullptr) {
        // Display mode aims at the tank's own x, which makes dx 0: it does not drive, and its guns
        // turn back to upright.
        const eng::Vec2 aim = _displayMode ? eng::Vec2(here.x, kDisplayAimY) : scope->getPosition();
        const float dx = aim.x - here.x;
        if (std::abs(dx) > kDriveDeadZone) {
            const float step = dt * _moveVelocity * (dx > 0.0f ? 1.0f : -1.0f);
            // The clamp keeps the tank on the field when the scope lies beyond an edge, and each
            // move puts it back at ground height.
            setPosition(std::clamp(here.x + step, kMinX, kMaxX), kGroundY);
        }
        const eng::Vec2 d = aim - here;
        // atan2 counts anticlockwise from the right, gun rotation clockwise from straight up. An
        // aim directly above gives 90 - 90 = 0, and one level to the right 90 - 0 = 90.
        const float wanted = 90.0f - radiansToDegrees(eng::math::atan2(d.y, d.x));
        const float current = _centreGun ? _centreGun->getRotation() : 0.0f;
        if (_centreGun && std::abs(wanted - current) > kTurnDeadZone) {
            // The centre gun decides and the three turn by the same amount, which keeps the angles
            // between them.
            const float turn = dt * _rotateVelocity * (wanted > current ? 1.0f : -1.0f);
            for (eng::Sprite* gun : {_centreGun.get(), _leftGun.get(), _rightGun.get()}) {
                gun->setRotation(gun->getRotation() + turn);
            }
        }
    }
    if (_protectTime > 0.0f) {
        _protectTime -= dt;
        if (_protect) {
            _protect->setVisible(true);
        }
    } else {
        _protectTime = 0.0f;
        if (_protect) {
            _protect->setVisible(false);
        }
    }
}

eng::Sprite* Player::getGun(Gun gun) const
{
    switch (gun) {
    case Gun::Centre:
        return _centreGun.get();
    case Gun::Left:
        return _leftGun.get();
    case Gun::Right:
        return _rightGun.get();
    }
    // Reached only by a value outside the enum; createBullet() then fires nothing.
    return nullptr;
}

eng::Vec2 Player::gunOffset(Gun gun)
{
    switch (gun) {
    case Gun::Centre:
        return {0.0f, 5.0f};
    case Gun::Left:
        return {-20.0f, 0.0f};
    case Gun::Right:
        return {20.0f, 0.0f};
    }
    return {};
}

std::vector<Player::Shot> Player::volleyShots(int tankType, int tankLevel)
{
    if (!inRange(tankType) || !inRange(tankLevel)) {
        return {};
    }
    const Volley& shots = kVolleys[tankType - 1][tankLevel - 1];
    // Copies the table, so callers may change the list without touching what shoot() fires.
    std::vector<Shot> all(shots.shots, shots.shots + shots.count);
    if (tankType == 3 && tankLevel == 3) {
        all.push_back(kTank3Level3Centre);
    }
    return all;
}

void Player::shoot(float /*dt*/)
{
    // Firing ends with the boss, but a tank on display goes on whatever the battle's state.
    if (!_displayMode && bossIsDead()) {
        return;
    }
    if (inRange(_tankType)) {
        const auto& takes = kShotSounds[_tankType - 1];
        // The counter is unsigned, so it may wrap round without leaving the valid indices 0 to 2.
        Battle::running().playSound(takes[_shotTake++ % std::size(takes)]);
    }
    if (!inRange(_tankType) || !inRange(_tankLevel)) {
        return;
    }
    const Volley& shots = kVolleys[_tankType - 1][_tankLevel - 1];
    for (std::size_t i = 0; i < shots.count; ++i) {
        const Shot& shot = shots.shots[i];
        if (Bullet* bullet = createBullet(shot.gun, shot.code, gunOffset(shot.gun), shot.angle)) {
            if (shot.scale != 1.0f) {
                bullet->setScale(shot.scale);
            }
        }
    }
    if (_tankType == 3 && _tankLevel == 3) {
        // The counter lives in the battle state, so it carries over when another tank takes the
        // slot. From 0, the first volley makes it 1 and fires the sides alone; the second makes it
        // 2, adds the centre shot and sets it back to 0.
        int& delta = BattleState::current().tank.delta;
        ++delta;
        if (delta % 2 == 0) {
            const Shot& centre = kTank3Level3Centre;
            createBullet(centre.gun, centre.code, gunOffset(centre.gun), centre.angle);
            delta = 0;
        }
    }
}

Bullet* Player::createBullet(Gun gun, int code, const eng::Vec2& offset, float angle)
{
    const eng::Sprite* barrel = getGun(gun);
    if (barrel == nullptr) {
        return nullptr;
    }
    const eng::Vec2 base = getPosition() + offset;
    const float r = barrel->getRotation() + angle;
    const float h = barrel->getContentSize().height;
    // Sine and cosine are swapped against the usual order because rotation counts clockwise from
    // up: 0 gives (0, 1) and 90 gives (1, 0).
    const eng::Vec2 facing(eng::math::sin(degreesToRadians(r)), eng::math::cos(degreesToRadians(r)));
    // The bullet starts one barrel length along its own line of flight, so two shots at 4 and -4
    // degrees already start slightly apart. The result is null when nothing was spawned.
    Bullet* bullet = BulletController::spawnBullet(code, base + facing * h, facing);
    if (bullet != nullptr) {
        bullet->setRotation(r);
    }
    return bullet;
}

void Player::shootMissile(float /*dt*/)
{
    if (!_displayMode && bossIsDead()) {
        return;
    }
    Battle::running().playSound("sounds/missile.mp3");
    struct Salvo {
        eng::Vec2 offset;
        eng::Vec2 direction;
        float rotation;
    };
    // Offset from the tank, starting direction and drawn rotation. The pair leaves mirrored,
    // outwards and downwards, whatever way the guns point.
    constexpr Salvo kSalvo[] = {{{-30, 30}, {-100, -100}, -20}, {{30, 30}, {100, -100}, 20}};
    for (const Salvo& s : kSalvo) {
        // Null until the guided missile kind is in the spawn table.
        if (Bullet* missile = BulletController::spawnBullet(kMissile, getPosition() + s.offset, s.direction)) {
            missile->setRotation(s.rotation);
        }
    }
}

void Player::countBar(eng::Node* bar, float from, float to, float max, float delay) const
{
    // Besides a missing bar, this keeps a maximum of 0 from being divided by.
    if (bar == nullptr || max <= 0.0f) {
        return;
    }
    // Bars count in whole percent and the cast drops the rest: 333 of 500 is 66.6 and shows as 66.
    const int fromPercent = static_cast<int>(from * 100.0f / max);
    const int toPercent = static_cast<int>(to * 100.0f / max);
    eng::Ptr<DynamicChange> change = DynamicChange::create(kBarSeconds, fromPercent, toPercent, DynamicChangeType::Progress);
    if (delay > 0.0f) {
        bar->runAction(eng::Sequence::create(eng::DelayTime::create(delay), change));
    } else {
        bar->runAction(change);
    }
}

bool Player::hurt(float damage)
{
    // The shield is tested before anything else, so an absorbed hit neither shakes the screen nor
    // moves the bar.
    if (_protectTime > 0.0f) {
        return true;
    }
    if (eng::Node* layer = getParent()) {
        // Puts the layer back in place first, so the offset of an unfinished shake does not become
        // the starting point of the new one.
        layer->setPosition(0.0f, 0.0f);
        layer->runAction(screenShake(kShakeSeconds, kShakeStrength));
    }
    const float old = _hp;
    _hp -= damage * PlayRules::scale().damageTaken;
    if (damage > 0.0f) {
        tintHit();
    }
    countBar(Battle::running().hpBar(), old, _hp, _maxHp, 0.0f);
    // The _alive test lets die() run once: further hits on a dead tank still lower its hit points
    // but return false.
    if (_hp <= 0.0f && _alive) {
        die();
        return true;
    }
    return false;
}

void Player::tintHit()
{
    // A hit during a running tint neither prolongs it nor reports tankHit() again, so rapid fire
    // cannot hold the tank red without a break.
    if (!sprite || _hitTintLeft > 0.0f) {
        return;
    }
    _hitTintLeft = kHitTintSeconds;
    // Lets the colour reach the guns and armour, which are children of the body.
    sprite->setCascadeColorEnabled(true);
    sprite->setColor(kHitTint);
    Battle::running().tankHit();
}

// Counts the tint down from update() and not as an action on the body, so the stopAllActions() in
// refreshPlayerState() cannot leave the tank red.
void Player::fadeHitTint(float dt)
{
    if (_hitTintLeft <= 0.0f) {
        return;
    }
    _hitTintLeft -= dt;
    if (_hitTintLeft > kTintEndSlack) {
        return;
    }
    _hitTintLeft = 0.0f;
    if (sprite) {
        sprite->setColor(kNoTint);
    }
}

void Player::die()
{
    // Cleared before the battle is told, so whatever setGameOver() sets off already finds the tank
    // dead.
    _alive = false;
    Battle::running().setGameOver();
}

void Player::addPower(float amount)
{
    const float old = _power;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    _power = std::clamp(old + amount, 0.0f, std::max(_maxPower, 0.0f));
    Battle& battle = Battle::running();
    eng::Node* bar = battle.powerBar();
    countBar(bar, old, _power, _maxPower, 0.0f);
    // Exact comparison works because the clamp returns the maximum itself: 98 + 4 becomes 100,
    // starts the rush and drops to 0, and the surplus 2 is lost.
    if (_maxPower > 0.0f && _power == _maxPower) {
        battle.startRushKill();
        _power = 0.0f;
        countBar(bar, old, 0.0f, _maxPower, kEmptyPowerDelay);
    }
}

void Player::addGold(float amount)
{
    // Fractions are dropped by the cast, so 2.9 adds 2.
    Battle::running().addGold(static_cast<int>(amount));
}

void Player::setDisplayMode(bool on)
{
    _displayMode = on;
    if (on) {
        removeTouchListener();
        return;
    }
    // Touch steering belongs to control mode 1. The second test keeps a repeated call from
    // registering another listener.
    if (Global::data.controlMode != 1 || _touchListener) {
        return;
    }
    _touchListener = eng::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

// May be called when no listener is set; clearing the pointer lets setDisplayMode(false) make a
// new one.
void Player::removeTouchListener()
{
    if (_touchListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
}

bool Player::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/)
{
    if (touch != nullptr) {
        aimGunsAtTouch(touch->getLocation());
    }
    // Accepts the touch wherever it lands, so that its moves are delivered as well.
    return true;
}

void Player::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/)
{
    if (touch != nullptr) {
        aimGunsAtTouch(touch->getLocation());
    }
}

void Player::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

// Sets the guns at once, without the turning speed of update(). They point at the touch itself,
// while the scope is held inside its area and remains the goal update() steers to.
void Player::aimGunsAtTouch(const eng::Vec2& location)
{
    if (_scope != nullptr) {
        _scope->setPosition(std::clamp(location.x, kTouchScopeArea.getMinX(), kTouchScopeArea.getMaxX()),
                            std::clamp(location.y, kTouchScopeArea.getMinY(), kTouchScopeArea.getMaxY()));
    }
    const eng::Vec2 d = getPosition() - location;
    // Brought into -180..180 so a touch below the tank's line clamps to the side it is on.
    const float a = normalisedDegrees(-radiansToDegrees(eng::math::atan2(d.y, d.x)) - 90.0f);
    if (_centreGun) {
        // Each gun is limited on its own: with a at 80, the left one stands at 55 and the right
        // one at 90 instead of 105.
        _centreGun->setRotation(std::clamp(a, -90.0f, 90.0f));
        _leftGun->setRotation(std::clamp(a - kSideGunAngle, -90.0f, 90.0f));
        _rightGun->setRotation(std::clamp(a + kSideGunAngle, -90.0f, 90.0f));
    }
}
