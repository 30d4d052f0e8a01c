#pragma once

#include "Entities/Enemy.h"

#include "engine/armature/Armature.h"

#include <functional>
#include <string>

// What tells one boss from another in the common life cycle.
struct BossProfile {
    int type = 0;
    const char* skeletonFile = "";
    const char* skeletonName = "";
    // Multiplied by the map number.
    float hitPoints = 0.0f;
    float radius = 0.0f;
    // Patrol height and the time of one leg from side to side.
    float patrolY = 0.0f;
    float legTime = 0.0f;
    int bombCalls = 0;
    float lastShake = 0.0f;
    // Coins per map: one draw from min..max.
    int coinsMin = 0;
    int coinsMax = 0;
    float scatterX = 0.0f;
    float scatterY = 0.0f;
    // Where the death explosions go, from the boss.
    int bombXMin = 0;
    int bombXMax = 0;
    int bombYMin = 0;
    int bombYMax = 0;
};

// Base of the six bosses: entry flight and patrol, the flash on a hit, the long death and
// the coin shower that wins the battle. A boss is driven only by its own actions and
// timers, never by the per-frame enemy step.
class Boss : public Enemy {
public:
    using Enemy::shoot;
    using Enemy::update;
    static constexpr int kShakeTag = 101;
    static constexpr float kRealDieDelay = 2.0f;
    static constexpr float kBombInterval = 0.15f;
    static constexpr int kExplosionsOnDeath = 4;

    void die() override {}
    bool hurt(float damage) override;
    void update(float /*dt*/, eng::Node* /*tank*/) override {}
    virtual void attacked() {}
    virtual void realDie() {}

    // Null when the skeleton file was missing.
    eng::Armature* getSkeleton() const { return _skeleton.get(); }

    // Whether a volley may go out: the battle goes on and the target lives.
    bool canFire() const;

protected:
    // The plain node, reset() and the skeleton playing "move".
    bool initBoss(const BossProfile& profile);
    // Numbers from the profile, then the flight in from above the screen.
    void resetBoss(const BossProfile& profile);
    // Cancels `key`, then runs `callback` every interval drawn once here.
    void scheduleAttack(const std::string& key, float base, float spread, std::function<void(float)> callback);
    void playMovement(const std::string& movement, bool stopFirst = false);
    // The death sequence; `keys` are the attack timers to cancel.
    void startDeath(const BossProfile& profile, std::initializer_list<const char*> keys, bool stopSkeleton);
    // Destroyed flag, coins, explosions and the won battle.
    void giveReward(const BossProfile& profile);

    // Direction and rotation of a shot aimed at the target from `offset`.
    struct Aim {
        eng::Vec2 direction;
        float rotation = 0.0f;
    };
    Aim aimFrom(const eng::Vec2& offset) const;
    // Fires `kind` from position + `offset` with the direction of `degrees`, turned -degrees.
    void fireAtAngle(int kind, const eng::Vec2& offset, float degrees) const;
    void fireAimed(int kind, const eng::Vec2& offset, const eng::Vec2& aimOffset) const;
    void fireDown(int kind, const eng::Vec2& offset) const;

    eng::Ptr<eng::Armature> _skeleton;

private:
    void bombOnce(const BossProfile& profile);
    HitFlash _skeletonFlash;
    HitFlash _spriteFlash;
    void runDeathShake(float lastShake);
};
