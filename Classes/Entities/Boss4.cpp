/*
 * Drives one lightning boss from two constant tables and adds its two attacks. Creation, reset,
 * death and reward all hand the same profile to the shared base, so those stages work from one set
 * of numbers. Both firing methods ask the base's firing check first and send nothing when it
 * refuses.
 */
#include "Entities/Boss4.h"

const BossProfile Boss4::kProfile{.type = 1012,
                                  .skeletonFile = "ui/boss/boss4.ExportJson",
                                  .skeletonName = "boss4",
                                  .hitPoints = 80000.0f,
                                  .radius = 80.0f,
                                  .patrolY = 360.0f,
                                  .legTime = 4.0f,
                                  .bombCalls = 7,
                                  .lastShake = 12.0f,
                                  .coinsMin = 80,
                                  .coinsMax = 90,
                                  .scatterX = 100.0f,
                                  .scatterY = 100.0f,
                                  .bombXMin = -60,
                                  .bombXMax = 60,
                                  .bombYMin = -40,
                                  .bombYMax = 60};

// Designated initialisers must keep the order in which the fields are declared, and a field left
// out, such as fixedBoltSize, takes its default. The format filled with 3 and 4 names
// thunder_2_3.png and thunder_2_4.png.
const LightningLook Boss4::kLook{.warningAt = {0.0f, -25.0f},
                                 .warningRed = true,
                                 .thunderFrame = "thunder_2_1.png",
                                 .thunderAt = {0.0f, -25.0f},
                                 .lightFrame = "thunder_light_2_1.png",
                                 .lightAt = {0.0f, -285.0f},
                                 .warningDelay = 0.1f,
                                 .thunderFormat = "thunder_2_%d.png",
                                 .thunderFirst = 3,
                                 .thunderLast = 4,
                                 .thunderDelay = 0.1f,
                                 .lightFormat = "thunder_light_2_%d.png",
                                 .lightDelay = 0.15f,
                                 .strikeSound = true,
                                 .damage = 10.0f,
                                 .attackTime = 3.0f,
                                 .bombTime = 0.8f};

eng::Ptr<Boss4> Boss4::create() { return eng::createWithInit<Boss4>(); }

bool Boss4::init() { return initLightningBoss(kProfile, kLook); }

void Boss4::reset() { resetBoss(kProfile); }

void Boss4::die() { dieLightningBoss(kProfile); }

void Boss4::realDie() { giveReward(kProfile); }

void Boss4::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // A fan of eight from one point, 15 degrees apart: i = 0 gives 160 degrees and i = 7 gives 160
    // - 105 = 55.
    for (int i = 0; i < 8; ++i) {
        fireAtAngle(115, {-45.0f, 15.0f}, 160.0f - 15.0f * static_cast<float>(i));
    }
}

void Boss4::shootBomb(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // The pair leaves at one height, mirrored about x = 0 and 60 apart.
    fireDown(113, {-30.0f, -50.0f});
    fireDown(113, {30.0f, -50.0f});
}
