#include "Entities/Player.h"

#include "Systems/Global.h"

Player* Player::s_instance = nullptr;

namespace {

constexpr float kRadius = 50.0f;

// 150 x type + 50 x level; an unknown type (or a wild level from a damaged record)
// keeps the hit points the tank had.
bool tankHitPoints(int tankType, int tankLevel, float* hp)
{
    if (tankType < 1 || tankType > 3 || tankLevel < -1000 || tankLevel > 1000) {
        return false;
    }
    *hp = static_cast<float>(150 * tankType + 50 * tankLevel);
    return true;
}

} // namespace

eng::Ptr<Player> Player::create() { return eng::createWithInit<Player>(); }

Player::~Player()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool Player::init()
{
    if (!Node::init()) {
        return false;
    }
    setInstance(this);
    reset();
    return true;
}

void Player::reset()
{
    _protectTime = 0.0f;
    radius = kRadius;
    _tankType = Global::data.tankType;
    _tankLevel = Global::data.tankLevel;
    float hp = 0.0f;
    if (tankHitPoints(_tankType, _tankLevel, &hp)) {
        _hp = hp;
        _maxHp = hp;
    }
    _alive = true;
}

void Player::die() { _alive = false; }

bool Player::hurt(float damage)
{
    if (_protectTime > 0.0f) {
        return true;
    }
    _hp -= damage;
    if (_hp <= 0.0f && _alive) {
        die();
        return true;
    }
    return false;
}
