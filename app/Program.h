#pragma once

#include <string>
#include <vector>

namespace app {

// The whole tankgame program: arguments (without the program name) in, exit code out.
// 0 for a normal run, 2 for bad arguments, 1 when the run cannot start.
int runProgram(const std::vector<std::string>& args);

} // namespace app
