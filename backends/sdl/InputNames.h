#pragma once

#include <string>

namespace eng::sdl {

// The key and pad button names a controls file may use, spelled as the window reports
// them. Empty when SDL knows no such key or button; any letter case is accepted.
std::string keyName(const std::string& name);
std::string padButtonName(const std::string& name);

} // namespace eng::sdl
