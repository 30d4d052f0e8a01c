#include "app/PilotAim.h"

#include "Entities/PlayerBullet.h"
#include "Entities/PlayerBulletM.h"
#include "Entities/PlayerBulletS.h"

#include "engine/base/StableMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {

namespace {

using Gun = Player::Gun;

// Where the stick can put the scope.
constexpr float kScopeMinX = 60.0f;
constexpr float kScopeMaxX = 760.0f;
constexpr float kScopeMaxY = 400.0f;
// The tank drives while the scope is more than this far beside it.
constexpr float kDriveDeadZone = 2.0f;
// Standing, the scope sits this far beside the tank: inside the dead zone, with room to spare.
constexpr float kStandOffset = 1.5f;
// Closer than this the tank is there: one frame's drive is 200 / 60 points.
constexpr float kArrived = 3.5f;
// Guns point no lower than this; driving needs the bearing at least this far to the side.
constexpr float kLowestBearing = 88.0f;
constexpr float kLeastDriveBearing = 1.0f;
// Guns this close to the strongest count as strong: the turn then decides.
constexpr float kAboutAsStrong = 0.99f;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float sideAngle(Gun gun)
{
    switch (gun) {
    case Gun::Left:
        return -Player::kSideGunAngle;
    case Gun::Right:
        return Player::kSideGunAngle;
    case Gun::Centre:
        break;
    }
    return 0.0f;
}

float bulletDamage(int code, int tankType)
{
    constexpr int kPlain = 101;
    constexpr int kMedium = 102;
    const std::array<float, 3>& table = code == kPlain    ? PlayerBullet::kDamageByTank
                                        : code == kMedium ? PlayerBulletM::kDamageByTank
                                                          : PlayerBulletS::kDamageByTank;
    return tankType >= 1 && tankType <= 3 ? table[static_cast<std::size_t>(tankType - 1)] : 0.0f;
}

float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

} // namespace

std::vector<PilotAim::GunDamage> PilotAim::gunsByDamage(int tankType, int tankLevel)
{
    std::vector<GunDamage> guns;
    for (const Player::Shot& shot : Player::volleyShots(tankType, tankLevel)) {
        auto it = std::find_if(guns.begin(), guns.end(), [&](const GunDamage& g) { return g.gun == shot.gun; });
        if (it == guns.end()) {
            guns.push_back({shot.gun, 0.0f});
            it = guns.end() - 1;
        }
        it->damage += bulletDamage(shot.code, tankType) / static_cast<float>(std::max(1, shot.every));
    }
    std::stable_sort(guns.begin(), guns.end(), [](const GunDamage& a, const GunDamage& b) {
        if (a.damage != b.damage) {
            return a.damage > b.damage;
        }
        return a.gun == Gun::Centre && b.gun != Gun::Centre;
    });
    return guns;
}

float PilotAim::centreBearingFor(Gun gun, const eng::Vec2& tank, const eng::Vec2& target)
{
    const eng::Vec2 d = target - (tank + Player::gunOffset(gun));
    return eng::math::atan2(d.x, d.y) * kDegrees - sideAngle(gun);
}

float PilotAim::bearingOf(const eng::Vec2& tank, const eng::Vec2& scope)
{
    const eng::Vec2 d = scope - tank;
    return 90.0f - eng::math::atan2(d.y, d.x) * kDegrees;
}

bool PilotAim::drives(const eng::Vec2& tank, const eng::Vec2& scope) { return std::fabs(scope.x - tank.x) > kDriveDeadZone; }

eng::Vec2 PilotAim::standScope(const eng::Vec2& tank, float bearing)
{
    const float b = std::clamp(bearing, -kLowestBearing, kLowestBearing) / kDegrees;
    const float s = eng::math::sin(b);
    const float c = eng::math::cos(b);
    const float rise = kScopeMaxY - tank.y;
    // Straight enough up that the scope beside the tank would be out of reach above it.
    if (std::fabs(s) * rise < kStandOffset * c) {
        return {std::clamp(tank.x, kScopeMinX, kScopeMaxX), kScopeMaxY};
    }
    const float dx = kStandOffset * sign(s);
    return {std::clamp(tank.x + dx, kScopeMinX, kScopeMaxX), tank.y + std::fabs(dx) * c / std::fabs(s)};
}

eng::Vec2 PilotAim::driveScope(const eng::Vec2& tank, float bearing, float direction)
{
    const float b = std::clamp(std::fabs(bearing), kLeastDriveBearing, kLowestBearing) * direction / kDegrees;
    const eng::Vec2 along{eng::math::sin(b), eng::math::cos(b)};
    // As far out along the line as the scope's area allows.
    const float room = direction > 0.0f ? kScopeMaxX - tank.x : tank.x - kScopeMinX;
    const float reach = std::min((kScopeMaxY - tank.y) / along.y, std::max(room, 0.0f) / std::fabs(along.x));
    return tank + along * reach;
}

PilotAim::Plan PilotAim::plan(const eng::Vec2& tank, float wantedX, const eng::Vec2& target,
                              const std::vector<GunDamage>& guns, float centreRotation)
{
    const float way = wantedX - tank.x;
    const bool driving = std::fabs(way) > kArrived;
    if (guns.empty()) {
        return {driving ? driveScope(tank, 0.0f, sign(way)) : standScope(tank, 0.0f), Gun::Centre, false};
    }
    // The strong guns, the one the guns turn least to first, then the others by damage.
    std::vector<GunDamage> order = guns;
    const float best = guns.front().damage;
    const auto turn = [&](const GunDamage& g) { return std::fabs(centreBearingFor(g.gun, tank, target) - centreRotation); };
    std::stable_sort(order.begin(), order.end(), [&](const GunDamage& a, const GunDamage& b) {
        const bool strongA = a.damage >= best * kAboutAsStrong;
        const bool strongB = b.damage >= best * kAboutAsStrong;
        if (strongA != strongB) {
            return strongA;
        }
        return strongA ? turn(a) < turn(b) : a.damage > b.damage;
    });
    for (const GunDamage& g : order) {
        const float bearing = centreBearingFor(g.gun, tank, target);
        if (std::fabs(bearing) > kLowestBearing) {
            continue;
        }
        if (!driving) {
            return {standScope(tank, bearing), g.gun, true};
        }
        if (bearing * sign(way) >= kLeastDriveBearing) {
            return {driveScope(tank, bearing, sign(way)), g.gun, true};
        }
    }
    // No gun stays on the target on this way: the guns as near it as the way allows.
    const float bearing = centreBearingFor(order.front().gun, tank, target);
    const float fits = bearing * sign(way) > 0.0f ? bearing : 0.0f;
    return {driving ? driveScope(tank, fits, sign(way)) : standScope(tank, bearing), order.front().gun, false};
}

} // namespace app
