#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// $HOME, else the home folder of the user's passwd entry; empty when there is neither.
std::string homeFolder(const char* home);

// $XDG_DATA_HOME/tankgame, else HOME/.local/share/tankgame; empty without either.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
std::string defaultDataDirFromEnvironment();
// $XDG_CONFIG_HOME/tankgame, else HOME/.config/tankgame; empty without either.
std::string defaultConfigDir(const char* xdgConfigHome, const char* home);
std::string defaultConfigDirFromEnvironment();
// Why a default folder is empty, for the message that refuses to go on.
std::string noHomeReason(const char* option);
// The run's config folder: --config-dir, else the default.
std::string configDirFor(const std::string& configDirOption);

// Where the program looks for its assets, in order: ../share/tankgame beside the program,
// then (development builds only) the tree the build generated.
std::vector<std::string> assetFolderCandidates(const std::filesystem::path& program, const std::string& buildTree);
// The first candidate that is a folder; false, with the folders looked in, when none is.
bool findAssetsDir(const std::vector<std::string>& candidates, std::string& dir, std::string& error);
bool findAssetsDir(std::string& dir, std::string& error);
// What to do about a damaged asset tree: this build's way of making it again.
std::string assetRepairHint();

// Makes the folder when it is missing; false, with the system's reason, when it cannot exist.
bool ensureDirectory(const std::string& dir, std::string& error);

} // namespace app
