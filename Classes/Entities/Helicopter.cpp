/*
 * Fires unaimed bullets on a timer; setup, reset and timer read the same profile row.
 */
#include "Entities/Helicopter.h"

eng::Ptr<Helicopter> Helicopter::create() { return eng::createWithInit<Helicopter>(); }

bool Helicopter::init() { return initAircraft(AircraftProfiles::kHelicopter); }

void Helicopter::reset() { resetAircraft(AircraftProfiles::kHelicopter); }

void Helicopter::start() { startAttacks(AircraftProfiles::kHelicopter); }

void Helicopter::stop() { cancelAttack(); }

void Helicopter::shoot(float /*dt*/)
{
    if (mayAttack(false)) {
        // Directions point from target to shooter, so (0, 1) means a target right below and sends
        // the bullet down.
        fire(110, getPosition(), eng::Vec2(0.0f, 1.0f), 0.0f);
    }
}
