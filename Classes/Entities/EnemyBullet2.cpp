/*
 * Picks its ShellRows row and leaves the rest to Bullet.
 */
#include "Entities/EnemyBullet2.h"

eng::Ptr<EnemyBullet2> EnemyBullet2::create() { return eng::createWithInit<EnemyBullet2>(); }

bool EnemyBullet2::init() { return initShell(ShellRows::kEnemyBullet2); }
