/*
 * Adds no flight code; only the ShellRows row sets it apart.
 */
#include "Entities/EnemyBullet3.h"

eng::Ptr<EnemyBullet3> EnemyBullet3::create() { return eng::createWithInit<EnemyBullet3>(); }

bool EnemyBullet3::init() { return initShell(ShellRows::kEnemyBullet3); }
