#pragma once

#include "Systems/Settings.h"
#include "app/CommandLine.h"

#include <string>
#include <vector>

namespace app {

// A run with a window starts from the player's saved choices and keeps their changes in the
// config folder; what the command line says wins over the file for this run only (language,
// window or full screen, scale). A headless run reads nothing and keeps nothing. Returns the
// saved choices (not the run's overrides), with the file's problems in `problems`.
// A headless run whose environment names a folder in this variable plays with that folder's
// settings.txt (and keeps nothing): the tests' way to prove the choices change only the picture.
inline constexpr const char* kTestSettingsVariable = "TANKGAME_TEST_SETTINGS";

Settings startSettings(Options& options, std::vector<std::string>& problems);

} // namespace app
