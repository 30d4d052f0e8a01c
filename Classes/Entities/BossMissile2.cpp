/*
 * Takes its numbers from the kBossMissile2 row and spins.
 */
#include "Entities/BossMissile2.h"

eng::Ptr<BossMissile2> BossMissile2::create() { return eng::createWithInit<BossMissile2>(); }

bool BossMissile2::init() { return initShell(ShellRows::kBossMissile2); }
