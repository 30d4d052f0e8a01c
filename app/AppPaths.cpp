#include "app/AppPaths.h"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

std::string xdgDir(const char* xdgHome, const char* home, const std::filesystem::path& underHome,
                   const char* fallback)
{
    // An XDG path must be absolute to count.
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return (std::filesystem::path(xdgHome) / "tankgame").string();
    }
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / underHome / "tankgame").string();
    }
    return fallback;
}

} // namespace

std::string defaultDataDir(const char* xdgDataHome, const char* home)
{
    return xdgDir(xdgDataHome, home, std::filesystem::path(".local") / "share", "tankgame-data");
}

std::string defaultConfigDir(const char* xdgConfigHome, const char* home)
{
    return xdgDir(xdgConfigHome, home, ".config", "tankgame-config");
}

std::string defaultConfigDirFromEnvironment()
{
    return defaultConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string configDirFor(const std::string& configDirOption)
{
    return configDirOption.empty() ? defaultConfigDirFromEnvironment() : configDirOption;
}

std::string defaultDataDirFromEnvironment()
{
    return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string defaultAssetsDir(const std::filesystem::path& program, const std::string& buildTree)
{
    std::error_code ec;
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "tankgame";
    if (!program.empty() && std::filesystem::is_directory(installed, ec)) {
        return installed.string();
    }
    return buildTree;
}

std::string defaultAssetsDir()
{
    // The real file, so a symlink to the program in another folder still finds the tree.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return defaultAssetsDir(ec ? std::filesystem::path() : self, TANK_DEFAULT_ASSET_DIR);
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
