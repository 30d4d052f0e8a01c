/*
 * Sets up a spinning shell from the kBossBullet row.
 */
#include "Entities/BossBullet.h"

eng::Ptr<BossBullet> BossBullet::create() { return eng::createWithInit<BossBullet>(); }

bool BossBullet::init() { return initShell(ShellRows::kBossBullet); }
