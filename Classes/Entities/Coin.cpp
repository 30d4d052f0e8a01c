/*
 * Lets a coin pop up, drift sideways and land, then hands over to the resting countdown of Drop,
 * which ends in pickUpAction.
 */
#include "Entities/Coin.h"

#include "Entities/Player.h"

#include "engine/actions/MoveActions.h"
#include "engine/platform/Random.h"

namespace {

constexpr float kRadius = 20.0f;
// Signed fall speed at the start, in pixels per frame: negative rises.
constexpr float kPopSpeed = -12.0f;
constexpr float kGravity = 1.0f;
constexpr float kGroundY = 54.0f;
constexpr float kDriftSeconds = 0.5f;
constexpr float kDriftRange = 80.0f;
constexpr eng::Vec2 kCounter{400.0f, 460.0f};
constexpr float kFlySpeed = 400.0f;

} // namespace

eng::Ptr<Coin> Coin::create() { return eng::createWithInit<Coin>(); }

bool Coin::init()
{
    if (!initLook("gold_coin_1.png", 0.5f, "gold_coin_%d.png", 5)) {
        return false;
    }
    // The drift must start after initLook, whose reset stops all actions on the node.
    const float drift = eng::Random::rangeReal(-kDriftRange, kDriftRange);
    runAction(eng::MoveBy::create(kDriftSeconds, {drift, 0.0f}));
    setMoveVelocity(kPopSpeed);
    return true;
}

void Coin::reset()
{
    // The base reset comes first because it writes its own radius, gravity and speed, which the
    // coin then replaces.
    Drop::reset();
    radius = kRadius;
    type = kType;
    setMoveVelocity(kPopSpeed);
    setGravity(kGravity);
    setVector({0.0f, 0.0f});
}

void Coin::update(float dt)
{
    if (_hold) {
        restStep(dt);
        return;
    }
    // Speed counts per update, not per second: from -12 the coin climbs 12, 11, ... 1, 78 pixels
    // in all, then falls faster each time.
    eng::Vec2 next = getPosition() + eng::Vec2(0.0f, -_moveVelocity);
    if (next.y < kGroundY) {
        next.y = kGroundY;
        _hold = true;
    }
    setPosition(next);
    _moveVelocity += _gravity;
}

void Coin::pickUpAction()
{
    collectTo(kCounter, kFlySpeed, [] {
        // Looked up on arrival, so the gold is skipped if there is no tank by then.
        if (Player* tank = Player::getInstance()) {
            tank->addGold(1.0f);
        }
    });
}
