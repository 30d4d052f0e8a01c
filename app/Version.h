#pragma once

#include <string_view>

namespace app {

// The one version of the program, set in the top CMakeLists.txt.
std::string_view programVersion();

} // namespace app
