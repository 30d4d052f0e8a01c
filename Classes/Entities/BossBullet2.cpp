/*
 * Takes its numbers from the kBossBullet2 row and spins.
 */
#include "Entities/BossBullet2.h"

eng::Ptr<BossBullet2> BossBullet2::create() { return eng::createWithInit<BossBullet2>(); }

bool BossBullet2::init() { return initShell(ShellRows::kBossBullet2); }
