/*
 * Drives a lightning boss from two constant tables that the shared base receives at creation,
 * reset, death and reward. Its regular attack is a full ring of shots, and its second attack draws
 * at random between a spread row and a dense fan. Neither attack fires while the base's firing
 * check says no.
 */
#include "Entities/Boss6.h"

#include "engine/platform/Random.h"

const BossProfile Boss6::kProfile{.type = 1014,
                                  .skeletonFile = "ui/boss/boss6.ExportJson",
                                  .skeletonName = "boss6",
                                  .hitPoints = 160000.0f,
                                  .radius = 90.0f,
                                  .patrolY = 360.0f,
                                  .legTime = 5.0f,
                                  .bombCalls = 8,
                                  .lastShake = 12.0f,
                                  .coinsMin = 80,
                                  .coinsMax = 90,
                                  .scatterX = 100.0f,
                                  .scatterY = 100.0f,
                                  .bombXMin = -120,
                                  .bombXMax = 120,
                                  .bombYMin = -40,
                                  .bombYMax = 50};

// The format filled with 1 to 4 names thunder_1_1.png to thunder_1_4.png, so the still
// thunderFrame is also the first numbered frame. warningRed is left out and takes its default.
const LightningLook Boss6::kLook{.warningAt = {0.0f, -70.0f},
                                 .thunderFrame = "thunder_1_1.png",
                                 .thunderAt = {0.0f, -70.0f},
                                 .fixedBoltSize = true,
                                 .lightFrame = "thunder_light_1_1.png",
                                 .lightAt = {0.0f, -260.0f},
                                 .warningDelay = 0.15f,
                                 .thunderFormat = "thunder_1_%d.png",
                                 .thunderFirst = 1,
                                 .thunderLast = 4,
                                 .thunderDelay = 0.12f,
                                 .lightFormat = "thunder_light_1_%d.png",
                                 .lightDelay = 0.12f,
                                 .strikeSound = true,
                                 .damage = 5.0f,
                                 .attackTime = 2.5f,
                                 .bombTime = 3.2f};

eng::Ptr<Boss6> Boss6::create() { return eng::createWithInit<Boss6>(); }

bool Boss6::init() { return initLightningBoss(kProfile, kLook); }

void Boss6::reset() { resetBoss(kProfile); }

void Boss6::die() { dieLightningBoss(kProfile); }

void Boss6::realDie() { giveReward(kProfile); }

void Boss6::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // Twelve steps of 30 degrees close the circle without a double: the angles run from 360 down
    // to 30, and a thirteenth shot at 0 would repeat the first.
    for (int i = 0; i < 12; ++i) {
        fireAtAngle(113, {-40.0f, -40.0f}, 360.0f - 30.0f * static_cast<float>(i));
    }
}

void Boss6::shootBomb(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    if (eng::Random::rangeInt(0, 1) == 1) {
        for (int i = 0; i < 4; ++i) {
            // Start point and angle change together: x runs -80, -30, 20, 70 while the angle runs
            // 160, 130, 100, 70, so each shot has its own origin.
            const float x = 50.0f * static_cast<float>(i) - 80.0f;
            fireAtAngle(117, {x, 15.0f}, 160.0f - 30.0f * static_cast<float>(i));
        }
        return;
    }
    // Ten shots from a single point, 12 degrees apart, from 160 down to 160 - 108 = 52.
    for (int i = 0; i < 10; ++i) {
        fireAtAngle(115, {0.0f, 25.0f}, 160.0f - 12.0f * static_cast<float>(i));
    }
}
