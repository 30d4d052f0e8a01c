#pragma once

#include <filesystem>
#include <string>

namespace app {

// $XDG_DATA_HOME/tankgame, else $HOME/.local/share/tankgame, else ./tankgame-data.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
std::string defaultDataDirFromEnvironment();
// ../share/tankgame beside the program when it is installed, else the tree the build generated.
std::string defaultAssetsDir(const std::filesystem::path& program, const std::string& buildTree);
// $XDG_CONFIG_HOME/tankgame, else $HOME/.config/tankgame, else ./tankgame-config.
std::string defaultConfigDir(const char* xdgConfigHome, const char* home);
std::string defaultConfigDirFromEnvironment();
// The run's config folder: --config-dir, else the default.
std::string configDirFor(const std::string& configDirOption);
std::string defaultAssetsDir();

// Makes the folder when it is missing; false when it cannot exist.
bool ensureDirectory(const std::string& dir, std::string& error);

} // namespace app
