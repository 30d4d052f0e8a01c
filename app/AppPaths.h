#pragma once

#include <string>

namespace app {

// $XDG_DATA_HOME/tankgame, else $HOME/.local/share/tankgame, else ./tankgame-data.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
std::string defaultDataDirFromEnvironment();
// $XDG_CONFIG_HOME/tankgame, else $HOME/.config/tankgame, else ./tankgame-config.
std::string defaultConfigDir(const char* xdgConfigHome, const char* home);
std::string defaultConfigDirFromEnvironment();
// The asset tree the build generated.
std::string defaultAssetsDir();

// Makes the folder when it is missing; false when it cannot exist.
bool ensureDirectory(const std::string& dir, std::string& error);

} // namespace app
