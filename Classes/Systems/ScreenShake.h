#pragma once

#include "engine/actions/Shake.h"

// The battle's shakes as the player wants them seen: whole, half or none. The node shakes
// the whole way for everything but the picture (touches on it, the random draws), so the
// game plays the same whatever is chosen.
eng::Ptr<eng::Shake> screenShake(float seconds, float strength);
