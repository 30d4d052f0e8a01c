/*
 * Fakes a card turn by scaling a node's width with the cosine of an angle that runs linearly with
 * t. The start records the node's x scale, and each update multiplies that recorded value rather
 * than the current one, so the factors don't pile up. The radius and X angles are only stored and
 * passed on to copies and reversals.
 */
#include "engine/actions/OrbitCamera.h"
#include "engine/base/StableMath.h"

#include "engine/base/Node.h"

#include <array>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Quarter turns give exact values so a finished turn leaves a clean 0 or +-1.
float cosDegrees(float degrees)
{
    // Cosines of 0, 90, 180 and 270 degrees, indexed by quarter turn.
    constexpr std::array<float, 4> kQuarterTurns{1.0f, 0.0f, -1.0f, 0.0f};
    const float quarters = degrees / 90.0f;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
        const long index = std::lround(quarters) % 4;
        // The % operator keeps the sign of its left side: -90 degrees gives -1, which becomes
        // index 3 and a cosine of 0.
        return kQuarterTurns[static_cast<std::size_t>(index < 0 ? index + 4 : index)];
    }
    return static_cast<float>(math::cos(static_cast<double>(degrees) * std::numbers::pi / 180.0));
}

} // namespace

Ptr<OrbitCamera> OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX)
{
    return createWithInit<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX)
{
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return initWithDuration(duration);
}

Ptr<Action> OrbitCamera::clone() const
{
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

Ptr<Action> OrbitCamera::reverse() const
{
    // Starts at the far end with negated deltas, so 0 by 90 becomes 90 by -90.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        _originalScaleX = target->getScaleX();
    }
}

void OrbitCamera::update(float t)
{
    if (_target) {
        const float angle = t == 1.0f ? _angleZ + _deltaAngleZ : _angleZ + _deltaAngleZ * t;
        _target->setScaleX(_originalScaleX * cosDegrees(angle));
    }
}

} // namespace eng
