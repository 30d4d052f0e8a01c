#include "engine/platform/Value.h"
// Implementation pending.
