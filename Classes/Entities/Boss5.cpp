/*
 * Drives a lightning boss whose numbers sit in two constant tables, passed to the shared base at
 * creation, reset, death and reward. Its regular attack is aimed, while its second attack picks
 * one of two fixed fans at random. Either attack stops before any shot, and before the random
 * draw, when the base's firing check fails.
 */
#include "Entities/Boss5.h"

#include "engine/platform/Random.h"

const BossProfile Boss5::kProfile{.type = 1013,
                                  .skeletonFile = "ui/boss/boss5.ExportJson",
                                  .skeletonName = "boss5",
                                  .hitPoints = 120000.0f,
                                  .radius = 90.0f,
                                  .patrolY = 380.0f,
                                  .legTime = 4.0f,
                                  .bombCalls = 8,
                                  .lastShake = 12.0f,
                                  .coinsMin = 80,
                                  .coinsMax = 90,
                                  .scatterX = 120.0f,
                                  .scatterY = 100.0f,
                                  .bombXMin = -100,
                                  .bombXMax = -100,
                                  .bombYMin = -50,
                                  .bombYMax = 70};

// warningRed, fixedBoltSize and strikeSound are not named here, so they take their default values;
// a new field must go in at its declared position or the initialiser does not compile.
const LightningLook Boss5::kLook{.warningAt = {0.0f, -60.0f},
                                 .thunderFrame = "thunder_2_2.png",
                                 .thunderAt = {0.0f, -60.0f},
                                 .lightFrame = "thunder_light_2_2.png",
                                 .lightAt = {0.0f, -320.0f},
                                 .warningDelay = 0.15f,
                                 .thunderFormat = "thunder_2_%d.png",
                                 .thunderFirst = 3,
                                 .thunderLast = 4,
                                 .thunderDelay = 0.12f,
                                 .lightFormat = "thunder_light_2_%d.png",
                                 .lightDelay = 0.12f,
                                 .damage = 15.0f,
                                 .attackTime = 1.5f,
                                 .bombTime = 2.8f};

eng::Ptr<Boss5> Boss5::create() { return eng::createWithInit<Boss5>(); }

bool Boss5::init() { return initLightningBoss(kProfile, kLook); }

void Boss5::reset() { resetBoss(kProfile); }

void Boss5::die() { dieLightningBoss(kProfile); }

void Boss5::realDie() { giveReward(kProfile); }

void Boss5::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // These two points serve twice: as both points of the inner pair, and as the last argument of
    // the outer pair, whose first point lies 40 further out and 20 higher.
    const eng::Vec2 left(-45.0f, 15.0f);
    const eng::Vec2 right(45.0f, 15.0f);
    fireAimed(113, left, left);
    fireAimed(113, right, right);
    fireAimed(113, {-85.0f, 35.0f}, left);
    fireAimed(113, {85.0f, 35.0f}, right);
}

void Boss5::shootBomb(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    const eng::Vec2 at(-45.0f, 15.0f);
    // One draw settles the whole volley. A 1 gives two shots of kind 117 at 160 and 100 degrees,
    // and the return keeps the other fan from being added to them.
    if (eng::Random::rangeInt(0, 1) == 1) {
        for (int i = 0; i < 2; ++i) {
            fireAtAngle(117, at, 160.0f - 60.0f * static_cast<float>(i));
        }
        return;
    }
    // Eight shots of kind 115, from 160 degrees down to 160 - 7 * 15 = 55.
    for (int i = 0; i < 8; ++i) {
        fireAtAngle(115, at, 160.0f - 15.0f * static_cast<float>(i));
    }
}
