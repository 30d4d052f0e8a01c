/*
 * Resets a drop to its starting motion and, once picked up, sends it to a fixed gauge point before
 * the tank gains 4 power.
 */
#include "Entities/Power.h"

#include "Entities/Player.h"

namespace {

constexpr float kRadius = 20.0f;
constexpr float kMoveVelocity = 3.0f;
constexpr float kGravity = -1.0f;
constexpr eng::Vec2 kGauge{600.0f, 460.0f};
constexpr float kFlySpeed = 800.0f;
constexpr float kValue = 4.0f;

} // namespace

eng::Ptr<Power> Power::create() { return eng::createWithInit<Power>(); }

bool Power::init() { return initLook("icon_power.png", 1.0f, "", 0); }

void Power::reset()
{
    Drop::reset();
    radius = kRadius;
    type = kType;
    setMoveVelocity(kMoveVelocity);
    setGravity(kGravity);
    setVector({0.0f, 1.0f});
}

void Power::pickUpAction()
{
    collectTo(kGauge, kFlySpeed, [] {
        // The tank is looked up when the callback runs, not at pick-up, because it may be gone by
        // then.
        if (Player* tank = Player::getInstance()) {
            tank->addPower(kValue);
        }
    });
}
