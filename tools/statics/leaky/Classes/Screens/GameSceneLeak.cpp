/*
 * Keeps changeable state at file level, in a class and inside a function.
 */
#include "Controller/LeakyController.h"

namespace {

constexpr int kFine = 2;
int s_frames = 0;

} // namespace

int LeakyController::spawned = 0;

void LeakyController::reset()
{
    static bool s_once = false;
    s_once = true;
}
