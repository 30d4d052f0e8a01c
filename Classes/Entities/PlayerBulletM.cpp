/*
 * Sets the bullet up from its table row, adding nothing itself.
 */
#include "Entities/PlayerBulletM.h"

eng::Ptr<PlayerBulletM> PlayerBulletM::create() { return eng::createWithInit<PlayerBulletM>(); }

bool PlayerBulletM::init() { return initRow(ProjectileRows::kPlayerBulletM); }
