/*
 * Sets up a spinning shell from the kBossMissile row.
 */
#include "Entities/BossMissile.h"

eng::Ptr<BossMissile> BossMissile::create() { return eng::createWithInit<BossMissile>(); }

bool BossMissile::init() { return initShell(ShellRows::kBossMissile); }
