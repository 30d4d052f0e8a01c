/*
 * Alternates two timed attacks on the common boss life cycle: a fan of shots from each of two
 * muzzles, and a single shot straight down. The fans have fixed angles, so the target's position
 * does not matter to them, only whether canFire lets the volley go.
 */
#include "Entities/Boss2.h"

const BossProfile Boss2::kProfile{.type = 1010,
                                  .skeletonFile = "ui/boss/boss2.ExportJson",
                                  .skeletonName = "boss2",
                                  .hitPoints = 40000.0f,
                                  .radius = 60.0f,
                                  .patrolY = 360.0f,
                                  .legTime = 5.0f,
                                  .bombCalls = 7,
                                  .lastShake = 16.0f,
                                  .coinsMin = 40,
                                  .coinsMax = 60,
                                  .scatterX = 50.0f,
                                  .scatterY = 50.0f,
                                  .bombXMin = -50,
                                  .bombXMax = 50,
                                  .bombYMin = -40,
                                  .bombYMax = 60};

eng::Ptr<Boss2> Boss2::create() { return eng::createWithInit<Boss2>(); }

bool Boss2::init()
{
    if (!initBoss(kProfile)) {
        return false;
    }
    // Comes every 1.5 to 2 seconds against 3.5 to 4 for the fans, so about two drops fall for each
    // volley.
    scheduleAttack("attackLight", 1.5f, 0.5f, [this](float dt) {
        playMovement("move");
        shootBomb(dt);
    });
    scheduleAttack("attack", 3.5f, 0.5f, [this](float dt) {
        playMovement("attack");
        shoot(dt);
    });
    return true;
}

void Boss2::reset() { resetBoss(kProfile); }

// The false leaves the skeleton's current movement playing through the death sequence.
void Boss2::die() { startDeath(kProfile, {"attack", "attackLight"}, false); }

void Boss2::realDie() { giveReward(kProfile); }

void Boss2::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // Both muzzles fire the same four angles, 150, 105, 60 and 15 degrees. As 90 is straight down,
    // the shots pass either side of the vertical and none follows it.
    for (const eng::Vec2 at : {eng::Vec2(-50.0f, -80.0f), eng::Vec2(50.0f, -80.0f)}) {
        for (int i = 0; i < 4; ++i) {
            fireAtAngle(114, at, 150.0f - 45.0f * static_cast<float>(i));
        }
    }
}

void Boss2::shootBomb(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    fireDown(116, {0.0f, -50.0f});
}
