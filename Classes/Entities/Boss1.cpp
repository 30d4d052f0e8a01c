/*
 * Runs two independent timers: "attack" fires a pair of aimed shells and "attackLight" drops one
 * straight down. Each callback restarts the matching skeleton movement and then calls its shooting
 * method, which fires nothing unless canFire allows it.
 */
#include "Entities/Boss1.h"

// Equal coin bounds fix the reward at 20 per map, and zero scatter starts every coin at the boss's
// own position.
const BossProfile Boss1::kProfile{.type = 1009,
                                  .skeletonFile = "ui/boss/boss1.ExportJson",
                                  .skeletonName = "boss1",
                                  .hitPoints = 30000.0f,
                                  .radius = 50.0f,
                                  .patrolY = 380.0f,
                                  .legTime = 4.0f,
                                  .bombCalls = 7,
                                  .lastShake = 16.0f,
                                  .coinsMin = 20,
                                  .coinsMax = 20,
                                  .scatterX = 0.0f,
                                  .scatterY = 0.0f,
                                  .bombXMin = -40,
                                  .bombXMax = 40,
                                  .bombYMin = -40,
                                  .bombYMax = 60};

eng::Ptr<Boss1> Boss1::create() { return eng::createWithInit<Boss1>(); }

bool Boss1::init()
{
    if (!initBoss(kProfile)) {
        return false;
    }
    // The interval falls between 1.5 and 3.5 seconds. Both timers run from here on and do not wait
    // for the flight in to end.
    scheduleAttack("attackLight", 1.5f, 2.0f, [this](float dt) {
        playMovement("move", true);
        shootBomb(dt);
    });
    scheduleAttack("attack", 0.8f, 0.5f, [this](float dt) {
        playMovement("attack", true);
        shoot(dt);
    });
    return true;
}

void Boss1::reset() { resetBoss(kProfile); }

// The keys must match those used in init, or a timer would go on firing after death.
void Boss1::die() { startDeath(kProfile, {"attack", "attackLight"}, true); }

void Boss1::realDie() { giveReward(kProfile); }

void Boss1::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // Each shell appears 50 units to one side but is aimed as if from 45 aside and 15 above the
    // centre.
    fireAimed(113, {-50.0f, -55.0f}, {-45.0f, 15.0f});
    fireAimed(113, {50.0f, -55.0f}, {45.0f, 15.0f});
}

void Boss1::shootBomb(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    fireDown(115, {0.0f, -50.0f});
}
