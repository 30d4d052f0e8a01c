#pragma once

// The numbers of an enemy's spinning shell: the kinds differ in nothing else. Damage is
// StageIndex::scaledDamage(damageFactor, damageOffset), worked out as the shell is made.
struct ShellRow {
    const char* frame = "";
    float radius = 0.0f;
    float moveVelocity = 0.0f;
    int damageFactor = 0;
    int damageOffset = 0;
    bool canDestory = false;
    int type = 0;
};

namespace ShellRows {

inline constexpr ShellRow kEnemyBullet1{"enemy_bullet_1.png", 15.0f, -200.0f, 25, 1, false, 109};
inline constexpr ShellRow kEnemyBullet2{"enemy_bullet_2.png", 15.0f, -200.0f, 25, 1, false, 110};
inline constexpr ShellRow kEnemyBullet3{"enemy_bullet_3.png", 20.0f, -200.0f, 25, 1, false, 111};
inline constexpr ShellRow kBossBullet{"enemy_bullet_4.png", 8.0f, -150.0f, 10, 6, false, 113};
inline constexpr ShellRow kBossBullet2{"enemy_bullet_6.png", 8.0f, -150.0f, 5, 6, false, 113};
inline constexpr ShellRow kBossMissile{"enemy_bullet_5.png", 10.0f, -150.0f, 30, 6, true, 115};
inline constexpr ShellRow kBossMissile2{"enemy_bullet_7.png", 10.0f, -150.0f, 30, 6, true, 115};

} // namespace ShellRows
