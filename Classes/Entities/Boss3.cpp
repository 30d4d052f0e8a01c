/*
 * Hands its profile and lightning look to the shared lightning set-up and supplies the two volleys
 * itself: mirrored fans of five shots, and a pair dropped straight down. Reset and reward use the
 * common boss steps, while init and die go through the lightning versions.
 */
#include "Entities/Boss3.h"

const BossProfile Boss3::kProfile{.type = 1011,
                                  .skeletonFile = "ui/boss/boss3.ExportJson",
                                  .skeletonName = "boss3",
                                  .hitPoints = 60000.0f,
                                  .radius = 65.0f,
                                  .patrolY = 380.0f,
                                  .legTime = 5.0f,
                                  .bombCalls = 7,
                                  .lastShake = 16.0f,
                                  .coinsMin = 80,
                                  .coinsMax = 90,
                                  .scatterX = 100.0f,
                                  .scatterY = 100.0f,
                                  .bombXMin = -50,
                                  .bombXMax = 50,
                                  .bombYMin = -40,
                                  .bombYMax = 60};

// With the numbers 1 to 4 in place of %d, the thunder names run from thunder_1_1.png to
// thunder_1_4.png, the first being the same picture as thunderFrame.
const LightningLook Boss3::kLook{.warningAt = {4.0f, -60.0f},
                                 .thunderFrame = "thunder_1_1.png",
                                 .thunderAt = {4.0f, -60.0f},
                                 .lightFrame = "thunder_light_1_1.png",
                                 .lightAt = {0.0f, -260.0f},
                                 .warningDelay = 0.1f,
                                 .thunderFormat = "thunder_1_%d.png",
                                 .thunderFirst = 1,
                                 .thunderLast = 4,
                                 .thunderDelay = 0.1f,
                                 .lightFormat = "thunder_light_1_%d.png",
                                 .lightDelay = 0.1f,
                                 .damage = 5.0f,
                                 .attackTime = 3.5f,
                                 .bombTime = 3.5f};

eng::Ptr<Boss3> Boss3::create() { return eng::createWithInit<Boss3>(); }

bool Boss3::init() { return initLightningBoss(kProfile, kLook); }

void Boss3::reset() { resetBoss(kProfile); }

// Pairs with initLightningBoss in init, so no timer keys are listed here as a direct startDeath
// call would need.
void Boss3::die() { dieLightningBoss(kProfile); }

// At 80 to 90 coins per map, map 3 pays 240 to 270.
void Boss3::realDie() { giveReward(kProfile); }

void Boss3::shoot(float /*dt*/)
{
    if (!canFire()) {
        return;
    }
    // Fires at 170, 130, 90, 50 and 10 degrees, the middle shot going straight down.
    for (int i = 0; i < 5; ++i) {
        fireAtAngle(114, {-50.0f, -80.0f}, 170.0f - 40.0f * static_cast<float>(i));
    }
    // Covers the same five angles in the opposite order, so the two fans cross below the boss.
    for (int i = 0; i < 5; ++i) {
        fireAtAngle(114, {50.0f, -80.0f}, 10.0f + 40.0f * static_cast<float>(i));
    }
}

void Boss3::shootBomb(float /*dt*/)
{
    // Tested at each volley, since the battle may end or the target die between two calls.
    if (!canFire()) {
        return;
    }
    // The two shots fall 60 units apart, centred on the boss.
    fireDown(116, {-30.0f, -50.0f});
    fireDown(116, {30.0f, -50.0f});
}
