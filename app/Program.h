#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

class HostOverlay;

// Registers the host's static methods for a run; the desktop one by default.
using HostSetup = std::function<void(HostOverlay& overlay, const std::string& dataDir)>;

// The whole tankgame program: arguments (without the program name) in, exit code out.
// 0 for a normal run, 2 for bad arguments, 1 when the run cannot start.
int runProgram(const std::vector<std::string>& args);
// The same with another host behind the host calls (a Java VM).
int runProgram(const std::vector<std::string>& args, const HostSetup& host);

} // namespace app
