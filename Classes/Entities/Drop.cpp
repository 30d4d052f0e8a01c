/*
 * Takes a pickup from its spawn to the credit. The first update makes one clamped step and sets
 * _hold; later ones run the rest timer down and call pickUpAction. A kind can then call collectTo,
 * whose flight ends in arrive, where the pickup leaves the alive state and credits.
 */
#include "Entities/Drop.h"
#include "engine/base/StableMath.h"

#include "Entities/FrameAnimation.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadius = 15.0f;
constexpr float kGravity = -1.0f / 6.0f;
constexpr float kRestSeconds = 1.0f;
constexpr float kMinX = 0.0f;
constexpr float kMaxX = 800.0f;
constexpr float kMinY = 54.0f;
constexpr float kMaxY = 420.0f;

} // namespace

bool Drop::init()
{
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}

void Drop::reset()
{
    // A pooled coin put away mid-flight must not land and credit again later.
    stopAllActions();
    GameEntity::reset();
    _hold = false;
    _picked = false;
    radius = kRadius;
    _velocityX = 0.0f;
    _velocityY = 0.0f;
    _moveVelocity = 0.0f;
    _gravity = kGravity;
    _vector = {};
    _restTimer = kRestSeconds;
}

void Drop::setMoveVelocity(float velocity)
{
    _moveVelocity = velocity;
    updateStep();
}

void Drop::setVector(const eng::Vec2& direction)
{
    _vector = direction;
    updateStep();
}

// Only the angle of the vector counts, not its length: (3, 4) at velocity 10 gives a step of (6,
// 8). Both setters call this, so they can come in either order.
void Drop::updateStep()
{
    const float angle = eng::math::atan2(_vector.y, _vector.x);
    _velocityX = _moveVelocity * eng::math::cos(angle);
    _velocityY = _moveVelocity * eng::math::sin(angle);
}

void Drop::update(float dt)
{
    if (!_hold) {
        // The step is a distance for this one update, so dt plays no part.
        const eng::Vec2 next = getPosition() + eng::Vec2(_velocityX, _velocityY);
        setPosition(std::clamp(next.x, kMinX, kMaxX), std::clamp(next.y, kMinY, kMaxY));
        _hold = true;
        _velocityX = 0.0f;
        _velocityY = 0.0f;
        _moveVelocity = 0.0f;
        return;
    }
    restStep(dt);
}

void Drop::restStep(float dt)
{
    if (_picked) {
        return;
    }
    if (_restTimer > 0.0f) {
        _restTimer -= dt;
    } else {
        // Comes round on each update until _picked is set, so a kind has to start its collection
        // or set the flag itself.
        pickUpAction();
    }
}

bool Drop::initLook(const std::string& frame, float scale, const std::string& loopFormat, int loopFrames)
{
    if (!Node::init()) {
        return false;
    }
    sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        return false;
    }
    // The picture already exists when the virtual reset() runs, and the scale is set after it.
    reset();
    sprite->setScale(scale);
    addChild(sprite);
    if (!loopFormat.empty()) {
        sprite->runAction(FrameAnimation::loop(loopFormat, 1, loopFrames, 0.1f));
    }
    return true;
}

void Drop::collectTo(const eng::Vec2& point, float speed, std::function<void()> credit)
{
    if (_picked) {
        return;
    }
    stopAllActions();
    _hold = true;
    _picked = true;
    _credit = std::move(credit);
    // 300 pixels at 600 a second take 0.5 s; a speed of zero or less makes the flight take no
    // time.
    const float seconds = speed > 0.0f ? getPosition().distance(point) / speed : 0.0f;
    // A pooled pickup flies again and again: its flight is made once and set up anew, unless
    // the last one has not let go of it yet.
    if (!_collect || _collect->getTarget() != nullptr) {
        _flight = eng::MoveTo::create(seconds, point);
        _arrival = eng::CallFunc::create([this] { arrive(); });
        _collect = eng::Sequence::create(_flight, _arrival);
    } else {
        // The flight gets its new time and goal before the sequence is set up from it again.
        _flight->init(seconds, point);
        _collect->init({_flight, _arrival});
    }
    runAction(_collect);
}

void Drop::arrive()
{
    if (!_alive) {
        return;
    }
    _alive = false;
    // Moved to a local so that the function stays whole while it runs, even if it leads to a new
    // _credit. The _alive check above is what keeps it to one credit.
    if (const std::function<void()> credit = std::move(_credit)) {
        credit();
    }
}
