/*
 * Returns the TANK_VERSION text fixed when the program is built.
 */
#include "app/Version.h"

namespace app {

std::string_view programVersion()
{
    return TANK_VERSION;
}

} // namespace app
