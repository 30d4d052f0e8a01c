#pragma once

#include "Entities/Player.h"

#include "engine/base/Vec2.h"

#include <vector>

namespace app {

// How the pilot points a gun while the tank stands or drives. The tank drives towards the
// scope's x and turns all three guns towards the scope, the side guns 25 degrees off the
// centre one; so a gun is put on a target by placing the scope on the line from the tank
// along the bearing the centre gun then needs: just beside the tank to stand, far out on
// the side it drives to, to drive. Bearings are in degrees, 0 straight up, positive right.
class PilotAim {
public:
    struct GunDamage {
        Player::Gun gun = Player::Gun::Centre;
        // Damage of the gun's bullets over one volley (a shot of every second volley counts half).
        float damage = 0.0f;
    };
    struct Plan {
        eng::Vec2 scope;
        Player::Gun gun = Player::Gun::Centre;
        // False when no gun can stay on the target on the way (the tank drives the other way).
        bool onTarget = false;
    };

    // The guns a tank of this type and level fires, by the damage they do, most first; a
    // tie keeps the centre gun first. From the tank's own volley table.
    static std::vector<GunDamage> gunsByDamage(int tankType, int tankLevel);

    // The centre gun's bearing that points `gun` of a tank at `tank` at `target`.
    static float centreBearingFor(Player::Gun gun, const eng::Vec2& tank, const eng::Vec2& target);
    // The bearing the tank turns its guns to with the scope at `scope`.
    static float bearingOf(const eng::Vec2& tank, const eng::Vec2& scope);
    // The tank drives while the scope is this far beside it.
    static bool drives(const eng::Vec2& tank, const eng::Vec2& scope);

    // The scope for a tank at `tank` that is to get to `wantedX` and hit `target`: the
    // strongest gun that can stay on the target on the way (of guns about as strong, the
    // one the guns turn least to, from the centre gun's bearing `centreRotation`).
    static Plan plan(const eng::Vec2& tank, float wantedX, const eng::Vec2& target, const std::vector<GunDamage>& guns,
                     float centreRotation);

private:
    static eng::Vec2 standScope(const eng::Vec2& tank, float bearing);
    static eng::Vec2 driveScope(const eng::Vec2& tank, float bearing, float direction);
};

} // namespace app
