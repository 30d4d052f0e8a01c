/*
 * An aircraft set up, reset and timed from one shared profile; only its shot is its own.
 */
#include "Entities/Blackhawk.h"

eng::Ptr<Blackhawk> Blackhawk::create() { return eng::createWithInit<Blackhawk>(); }

bool Blackhawk::init() { return initAircraft(AircraftProfiles::kBlackhawk); }

void Blackhawk::reset() { resetAircraft(AircraftProfiles::kBlackhawk); }

void Blackhawk::start() { startAttacks(AircraftProfiles::kBlackhawk); }

void Blackhawk::stop() { cancelAttack(); }

void Blackhawk::shoot(float /*dt*/)
{
    if (mayAttack(true)) {
        // GameController gives type 112 a big blast on landing.
        fire(112, getPosition(), eng::Vec2(0.0f, 1.0f), 0.0f);
    }
}
