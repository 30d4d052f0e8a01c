/*
 * Set up through initRow from ProjectileRows, unlike the bullets' initShell.
 */
#include "Entities/EnemyMissle.h"

eng::Ptr<EnemyMissle> EnemyMissle::create() { return eng::createWithInit<EnemyMissle>(); }

bool EnemyMissle::init() { return initRow(ProjectileRows::kEnemyMissle); }
