/*
 * Sets the bullet up from its table row, adding nothing itself.
 */
#include "Entities/PlayerBullet.h"

eng::Ptr<PlayerBullet> PlayerBullet::create() { return eng::createWithInit<PlayerBullet>(); }

bool PlayerBullet::init() { return initRow(ProjectileRows::kPlayerBullet); }
