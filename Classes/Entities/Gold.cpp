/*
 * Makes a coin that rests where it drops, with speed and gravity zeroed after the base reset. The
 * gold is added in the callback given to collectTo, which skips a missing player.
 */
#include "Entities/Gold.h"

#include "Entities/Player.h"

namespace {

constexpr float kRadius = 20.0f;
constexpr eng::Vec2 kCounter{400.0f, 460.0f};
constexpr float kFlySpeed = 400.0f;

} // namespace

eng::Ptr<Gold> Gold::create() { return eng::createWithInit<Gold>(); }

bool Gold::init() { return initLook("gold_coin_1.png", 0.5f, "gold_coin_%d.png", 5); }

void Gold::reset()
{
    Drop::reset();
    radius = kRadius;
    type = kType;
    setMoveVelocity(0.0f);
    setGravity(0.0f);
    setVector({0.0f, 1.0f});
}

void Gold::pickUpAction()
{
    collectTo(kCounter, kFlySpeed, [] {
        if (Player* tank = Player::getInstance()) {
            tank->addGold(1.0f);
        }
    });
}
