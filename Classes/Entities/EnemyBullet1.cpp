/*
 * A shell whose numbers all come from its ShellRows row.
 */
#include "Entities/EnemyBullet1.h"

eng::Ptr<EnemyBullet1> EnemyBullet1::create() { return eng::createWithInit<EnemyBullet1>(); }

bool EnemyBullet1::init() { return initShell(ShellRows::kEnemyBullet1); }
