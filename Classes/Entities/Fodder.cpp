/*
 * Fires short volleys at the target on a timer whose interval is drawn again at each start; a draw
 * of 0.4 gives 0.9 seconds.
 */
#include "Entities/Fodder.h"

#include "engine/platform/Random.h"

namespace {

constexpr const char* kPicture = "ui/enemy/npc03.png";
// Attacks every kAttackBase + kAttackSpan x u seconds, u drawn at each start.
constexpr float kAttackBase = 0.5f;
constexpr float kAttackSpan = 1.0f;

} // namespace

eng::Ptr<Fodder> Fodder::create() { return eng::createWithInit<Fodder>(); }

bool Fodder::init() { return Enemy::init() && initPicture(kPicture); }

void Fodder::start() { scheduleAttack(kAttackBase + kAttackSpan * eng::Random::real01()); }

void Fodder::stop() { cancelAttack(); }

void Fodder::shoot(float /*dt*/)
{
    if (!mayAttack(true)) {
        return;
    }
    const int shots = eng::Random::rangeInt(2, 3);
    for (int i = 0; i < shots; ++i) {
        const Aim aim = aimAtTarget();
        // The shots leave together, 0, 20 and 40 to the right; each uses the enemy's own aim, so
        // they fly parallel.
        fire(109, getPosition() + eng::Vec2(20.0f * static_cast<float>(i), 0.0f), aim.direction, aim.rotation);
    }
}
