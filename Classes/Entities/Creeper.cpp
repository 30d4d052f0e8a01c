/*
 * Flies straight like any enemy until its attack timer calls shoot, which switches _moveMode to
 * the dive. From then on update steers by heading, adds the sideways drift and speeds up; reset
 * brings back the straight flight.
 */
#include "Entities/Creeper.h"
#include "engine/base/StableMath.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDriftFactor = -40.0f;
constexpr float kAcceleration = 12.0f;
constexpr float kTurnLimit = 240.0f;
constexpr float kStartHeading = -90.0f;
// Past this many degrees off straight below, the tank is let go.
constexpr float kHomingCone = 70.0f;
constexpr float kSpinSeconds = 0.8f;

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

} // namespace

eng::Ptr<Creeper> Creeper::create() { return eng::createWithInit<Creeper>(); }

bool Creeper::init()
{
    if (!initAircraft(AircraftProfiles::kCreeper)) {
        return false;
    }
    sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSpinSeconds, -360.0f)));
    return true;
}

void Creeper::reset()
{
    // This writes the shared defaults, so it comes before the creeper's own values.
    resetAircraft(AircraftProfiles::kCreeper);
    _factor = kDriftFactor;
    _vector = {};
    _acceleration = kAcceleration;
    _turnLimit = kTurnLimit;
    _diveSpeed = 0.0f;
    _heading = kStartHeading;
    _moveMode = 1;
}

void Creeper::start() { startAttacks(AircraftProfiles::kCreeper); }

void Creeper::stop() { cancelAttack(); }

void Creeper::shoot(float /*dt*/)
{
    _moveMode = kDiveMode;
    // The drift factor is negative: in direct mode 1, (-1, 1) becomes (40, -40), right and down.
    setVector(_directMode == 1 ? eng::Vec2(-1.0f, 1.0f) : eng::Vec2(1.0f, 1.0f));
}

void Creeper::update(float dt, eng::Node* tank)
{
    if (_moveMode == 1) {
        Enemy::update(dt, tank);
        return;
    }
    if (_target != nullptr) {
        const eng::Vec2 d = getPosition() - _target->getPosition();
        const float a = static_cast<float>(eng::math::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * kDegPerRad);
        // 90 is straight below, so the tank is kept from 20 to 160 degrees.
        if (std::fabs(90.0f - a) > kHomingCone) {
            // Let go for good: it flies on along its last heading.
            _target = nullptr;
        } else {
            // Inside the cone this lies between -250 and -110, so the difference from the heading
            // needs no wrapping. Straight below is -180.
            const float wanted = -a - 90.0f;
            const float limit = _turnLimit * dt;
            _heading += std::clamp(wanted - _heading, -limit, limit);
        }
    }
    const double h = static_cast<double>(_heading) / kDegPerRad;
    const eng::Vec2 along(static_cast<float>(eng::math::sin(h)), static_cast<float>(eng::math::cos(h)));
    // The dive speed is added per update and the drift per second. After half a second of diving
    // the speed is 6.
    setPosition(getPosition() + along * _diveSpeed + _vector * dt);
    _diveSpeed += dt * _acceleration;
}
