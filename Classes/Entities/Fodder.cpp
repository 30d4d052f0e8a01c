/*
 * Answers each attack tick with two or three aimed shots, with setup and timer read from one
 * profile row.
 */
#include "Entities/Fodder.h"

#include "engine/platform/Random.h"

eng::Ptr<Fodder> Fodder::create() { return eng::createWithInit<Fodder>(); }

bool Fodder::init() { return initAircraft(AircraftProfiles::kFodder); }

void Fodder::start() { startAttacks(AircraftProfiles::kFodder); }

void Fodder::stop() { cancelAttack(); }

void Fodder::shoot(float /*dt*/)
{
    if (!mayAttack(true)) {
        return;
    }
    const int shots = eng::Random::rangeInt(2, 3);
    for (int i = 0; i < shots; ++i) {
        const Aim aim = aimAtTarget();
        // Shots start 0, 20 and 40 units along x but share the aim taken from the aircraft itself,
        // so they fly side by side.
        fire(109, getPosition() + eng::Vec2(20.0f * static_cast<float>(i), 0.0f), aim.direction, aim.rotation);
    }
}
