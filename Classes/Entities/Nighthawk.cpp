/*
 * Passes one profile, kNighthawk, to the inherited helpers that set up, reset and start the
 * aircraft. Its two bullets leave 40 units to either side with one shared direction, so they start
 * parallel instead of converging on the target.
 */
#include "Entities/Nighthawk.h"

eng::Ptr<Nighthawk> Nighthawk::create() { return eng::createWithInit<Nighthawk>(); }

bool Nighthawk::init() { return initAircraft(AircraftProfiles::kNighthawk); }

void Nighthawk::reset() { resetAircraft(AircraftProfiles::kNighthawk); }

void Nighthawk::start() { startAttacks(AircraftProfiles::kNighthawk); }

void Nighthawk::stop() { cancelAttack(); }

void Nighthawk::shoot(float /*dt*/)
{
    if (!mayAttack(true)) {
        return;
    }
    // One aim from the centre for both guns.
    const Aim aim = aimAtTarget();
    fire(111, getPosition() + eng::Vec2(40.0f, -20.0f), aim.direction, aim.rotation);
    fire(111, getPosition() + eng::Vec2(-40.0f, -20.0f), aim.direction, aim.rotation);
}
