#include "engine/platform/FileUtils.h"
// Implementation pending.
