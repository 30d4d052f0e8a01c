/*
 * Steers a missile towards an enemy and moves it step by step. Missile::update picks a random
 * target when there is none, then Homing::step turns, moves and speeds up the missile; Homing
 * keeps the target, its lost flag and the speed between steps. When turning is not allowed or the
 * target cannot be followed, the missile flies on straight.
 */
#include "Entities/Missile.h"
#include "engine/base/StableMath.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/EnemyController.h"
#include "Entities/StageIndex.h"
#include "Systems/ParticleManager.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr std::array<float, 3> kAccelerationByTank = {10.0f, 15.0f, 20.0f};

constexpr const char* kFlareKey = "missileFlare";
constexpr float kFlareScale = 1.5f;
constexpr int kFlareZOrder = 2;

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double toDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }

} // namespace

void Homing::setTarget(GameEntity* target, Loss loss)
{
    _target = target;
    _lost = false;
    _loss = loss;
}

bool Homing::followable()
{
    if (!_target) {
        return false;
    }
    const bool present = _target->alive() && _target->getParent() != nullptr;
    // Only UntilAlive takes up a lost target once it is back on a layer alive; with ForGood the
    // flag stays set until setTarget or reset.
    if (_lost && _loss == Loss::UntilAlive && present) {
        _lost = false;
    }
    if (_lost) {
        return false;
    }
    if (!present) {
        _lost = true;
        return false;
    }
    return true;
}

void Homing::step(eng::Node& self, eng::Vec2& vector, float dt, bool mayTurn)
{
    const bool tracking = mayTurn && followable();
    if (tracking) {
        const eng::Vec2 d = self.getPosition() - _target->getPosition();
        // Converts to the rotation that faces (sin r, cos r): a target straight above gives d =
        // (0, -100), atan2 -90 and rotation 0; one to the left gives atan2 0 and rotation -90.
        const float wanted = static_cast<float>(-toDegrees(eng::math::atan2(d.y, d.x)) - 90.0);
        if (std::fabs(wanted) > kGiveUpAngle) {
            // Dropped for later steps only; this step still turns towards it.
            _target = nullptr;
        }
        const float limit = turnLimit * dt;
        self.setRotation(self.getRotation() + std::clamp(wanted - self.getRotation(), -limit, limit));
    }
    const double r = toRadians(self.getRotation());
    const eng::Vec2 facing(static_cast<float>(eng::math::sin(r)), static_cast<float>(eng::math::cos(r)));
    // Speed is added per call, while the launch vector is per second and scaled by dt.
    self.setPosition(self.getPosition() + facing * speed + vector * dt);
    // The launch push fades twice as fast while tracking: at dt 0.1 the factor is 0.9 instead of
    // 0.95.
    vector = vector * (tracking ? 1.0f - dt : 1.0f - dt / 2.0f);
    speed += dt * acceleration;
}

void Homing::reset()
{
    _target = nullptr;
    _lost = false;
    _loss = Loss::ForGood;
    // Acceleration stays as init chose it for the tank type; only the speed it built up is
    // cleared.
    speed = 0.0f;
}

void addMissileFlare(eng::Node& missile)
{
    const eng::ValueMap definition = ParticleManager::getInstance()->getPlistData(kFlareKey);
    if (definition.empty()) {
        return;
    }
    eng::Ptr<eng::ParticleSystem> flare = eng::ParticleSystem::createWithDictionary(definition);
    if (!flare) {
        return;
    }
    // At rotation 0 the missile faces up, so the negative y puts the flare towards its tail.
    flare->setPosition(0.0f, -10.0f);
    flare->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    flare->setScale(kFlareScale);
    missile.addChild(flare, kFlareZOrder);
}

eng::Ptr<Missile> Missile::create() { return eng::createWithInit<Missile>(); }

bool Missile::init()
{
    if (!initRow(ProjectileRows::kMissile)) {
        return false;
    }
    _homing.acceleration = StageIndex::byTankType(kAccelerationByTank);
    addMissileFlare(*this);
    return true;
}

void Missile::reset()
{
    Bullet::reset();
    _homing.reset();
}

GameEntity* Missile::pickEnemy()
{
    const auto& enemies = BattleState::current().enemy.enemies;
    if (enemies.empty()) {
        return nullptr;
    }
    // The empty case has already returned, so the remainder never divides by zero; a draw of 7
    // with 3 enemies gives index 1.
    const int index = eng::Random::rangeInt(0, std::numeric_limits<int>::max()) % static_cast<int>(enemies.size());
    return enemies[static_cast<std::size_t>(index)].get();
}

bool Missile::battleLetsTurn() { return Battle::running().hasScene() && !Battle::running().isBossDead(); }

void Missile::update(float dt)
{
    if (_homing.target() == nullptr) {
        _homing.setTarget(pickEnemy());
    }
    _homing.step(*this, _vector, dt, battleLetsTurn());
}
