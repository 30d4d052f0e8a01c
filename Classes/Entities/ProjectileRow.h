/*
 * Data for the projectile kinds that are not spinning shells, one constexpr row each. A class
 * hands its row to initRow, as Skill1Bullet does with kSkill1Bullet, and damageKind decides which
 * of the damage fields counts. Nothing here changes during play: whatever depends on the stage or
 * the tank stays in the row as a factor or a table until a shot is made. The rows name their
 * fields, so those must keep the order they are declared in, and a field left out takes its
 * default.
 */
#pragma once

#include <array>

// The numbers of a projectile kind that is not a spinning shell (those have ShellRow); the
// classes add only how the kind moves and looks after that. A frame with %d takes the tank
// type, as does a damage by tank; a scaled damage is StageIndex::scaledDamage(factor,
// offset). Each is worked out as the shot is made.
struct ProjectileRow {
    // Fixed reads damage, ByTank reads damageByTank, and Scaled reads damageFactor with
    // damageOffset. The fields of the other two kinds then stay at zero, so changing a row's kind
    // means filling in its fields as well.
    enum class Damage { Fixed,
                        ByTank,
                        Scaled };

    const char* frame = "";
    // Must be true exactly when frame holds %d: kPlayerBullet with tank type 2 gives
    // player_bullet_2_1.png.
    bool frameByTank = false;
    float radius = 0.0f;
    // The sign alone does not give the direction: enemy rows with a speed are negative and the
    // player's positive, yet the fire rain has +1000 and falls.
    float moveVelocity = 0.0f;
    Damage damageKind = Damage::Fixed;
    float damage = 0.0f;
    // In order of tank type, first entry for type 1. StageIndex::byTankType gives 0 for a type
    // outside 1..3.
    std::array<float, 3> damageByTank{};
    int damageFactor = 0;
    int damageOffset = 0;
    bool canDestory = false;
    // Not unique to a row: the three player bullets share 101, and kMissile and kSkill1Bullet
    // share 104, so the number cannot tell those apart.
    int type = 0;
    bool fromPlayer = false;
};

namespace ProjectileRows {

using Damage = ProjectileRow::Damage;

// Scaled damage at stage 1 is 15 x (1 + 1) / 6 = 5, and at stage 18 it is 15 x 19 / 6 = 47.5.
inline constexpr ProjectileRow kBullet{.frame = "enemy_bullet_1.png",
                                       .radius = 10.0f,
                                       .moveVelocity = -200.0f,
                                       .damageKind = Damage::Scaled,
                                       .damageFactor = 15,
                                       .damageOffset = 1,
                                       .type = 108};
inline constexpr ProjectileRow kEnemyMissle{.frame = "enemy_bullet_8.png",
                                            .radius = 15.0f,
                                            .moveVelocity = -200.0f,
                                            .damage = 20.0f,
                                            .canDestory = true,
                                            .type = 112};
// The larger offset flattens the growth: 40 x 7 / 6, about 46.7, at stage 1 and 40 x 24 / 6 = 160
// at stage 18.
inline constexpr ProjectileRow kBossMissile3{.frame = "enmey_bullet_9.png",
                                             .radius = 10.0f,
                                             .damageKind = Damage::Scaled,
                                             .damageFactor = 40,
                                             .damageOffset = 6,
                                             .canDestory = true,
                                             .type = 115};

inline constexpr ProjectileRow kPlayerBullet{.frame = "player_bullet_%d_1.png",
                                             .frameByTank = true,
                                             .radius = 10.0f,
                                             .moveVelocity = 600.0f,
                                             .damageKind = Damage::ByTank,
                                             .damageByTank = {50.0f, 150.0f, 250.0f},
                                             .type = 101,
                                             .fromPlayer = true};
inline constexpr ProjectileRow kPlayerBulletM{.frame = "player_bullet_%d_2.png",
                                              .frameByTank = true,
                                              .radius = 10.0f,
                                              .moveVelocity = 600.0f,
                                              .damageKind = Damage::ByTank,
                                              .damageByTank = {100.0f, 200.0f, 300.0f},
                                              .type = 101,
                                              .fromPlayer = true};
inline constexpr ProjectileRow kPlayerBulletS{.frame = "player_bullet_%d_3_1.png",
                                              .frameByTank = true,
                                              .radius = 0.0f,
                                              .moveVelocity = 500.0f,
                                              .damageKind = Damage::ByTank,
                                              .damageByTank = {200.0f, 300.0f, 400.0f},
                                              .type = 101,
                                              .fromPlayer = true};
inline constexpr ProjectileRow kMissile{.frame = "player_missile_%d.png",
                                        .frameByTank = true,
                                        .radius = 10.0f,
                                        .damageKind = Damage::ByTank,
                                        .damageByTank = {300.0f, 500.0f, 800.0f},
                                        .type = 104,
                                        .fromPlayer = true};
// No moveVelocity is given because Skill1Bullet::update flies it through its Homing. Damage is
// Fixed by default, so it is 1000 with every tank.
inline constexpr ProjectileRow kSkill1Bullet{.frame = "player_missile_1.png",
                                             .radius = 10.0f,
                                             .damage = 1000.0f,
                                             .type = 104,
                                             .fromPlayer = true};
inline constexpr ProjectileRow kSkill2Bullet{.frame = "firerain_1.png",
                                             .radius = 60.0f,
                                             .moveVelocity = 1000.0f,
                                             .damage = 100.0f,
                                             .type = 106,
                                             .fromPlayer = true};
inline constexpr ProjectileRow kSkill3Bullet{.frame = "thunder_ball_1.png",
                                             .radius = 160.0f,
                                             .moveVelocity = 1000.0f,
                                             .damage = 100.0f,
                                             .type = 107,
                                             .fromPlayer = true};

} // namespace ProjectileRows
