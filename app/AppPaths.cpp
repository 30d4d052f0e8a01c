#include "app/AppPaths.h"

#include <cstdlib>
#include <filesystem>

namespace app {

std::string defaultDataDir(const char* xdgDataHome, const char* home)
{
    // An XDG path must be absolute to count.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return (std::filesystem::path(xdgDataHome) / "tankgame").string();
    }
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "tankgame").string();
    }
    return "tankgame-data";
}

std::string defaultDataDirFromEnvironment()
{
    return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string defaultAssetsDir()
{
    return TANK_DEFAULT_ASSET_DIR;
}

bool ensureDirectory(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir, ec)) {
        return true;
    }
    error = "cannot make the folder '" + dir + "'" + (ec ? ": " + ec.message() : std::string());
    return false;
}

} // namespace app
