/*
 * Works out which folders the program uses and makes them when needed. The data and config
 * defaults share one rule in xdgDir(): an absolute XDG path, else the home folder, else an empty
 * string that the caller has to check for. The asset folder is the first existing directory in a
 * list made from the running program's own path and, in development builds, the build's tree.
 * Failed searches and folders that cannot be made come back as false with a message for the user.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {

// An XDG path of /x gives /x/tankgame. A relative one is passed over as if it were not set, and
// the home folder decides.
std::string xdgDir(const char* xdgHome, const char* home, const std::filesystem::path& underHome)
{
    // An XDG path must be absolute to count.
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return (std::filesystem::path(xdgHome) / "tankgame").string();
    }
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / underHome / "tankgame").string();
    }
    return {};
}

// Joins the folders for a message: a, b and c become 'a', 'b' and 'c'. The test for the first
// comes before the one for the last, since a single folder is both and must get no "and".
std::string quotedList(const std::vector<std::string>& folders)
{
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        text += (i == 0 ? "'" : i + 1 == folders.size() ? " and '"
                                                        : ", '") +
                folders[i] + "'";
    }
    return text;
}

} // namespace

std::string homeFolder(const char* home)
{
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // getpwuid returns null for a user id without an entry; the empty string then stands for "no
    // home".
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string defaultDataDir(const char* xdgDataHome, const char* home)
{
    return xdgDir(xdgDataHome, home, std::filesystem::path(".local") / "share");
}

std::string defaultConfigDir(const char* xdgConfigHome, const char* home)
{
    return xdgDir(xdgConfigHome, home, ".config");
}

std::string defaultConfigDirFromEnvironment()
{
    // The string from homeFolder() lives until this whole expression ends, so its c_str() holds
    // for the call.
    return defaultConfigDir(std::getenv("XDG_CONFIG_HOME"), homeFolder(std::getenv("HOME")).c_str());
}

std::string configDirFor(const std::string& configDirOption)
{
    return configDirOption.empty() ? defaultConfigDirFromEnvironment() : configDirOption;
}

std::string defaultDataDirFromEnvironment()
{
    return defaultDataDir(std::getenv("XDG_DATA_HOME"), homeFolder(std::getenv("HOME")).c_str());
}

std::string noHomeReason(const char* option)
{
    return std::string("HOME is not set and the user's passwd entry names no home folder; give a folder with ") +
           option;
}

std::vector<std::string> assetFolderCandidates(const std::filesystem::path& program, const std::string& buildTree)
{
    std::vector<std::string> folders;
    if (!program.empty()) {
        // Two steps up from the file itself: /usr/bin/tankgame gives /usr/share/tankgame.
        folders.push_back((program.parent_path().parent_path() / "share" / "tankgame").string());
    }
    if (!buildTree.empty()) {
        folders.push_back(buildTree);
    }
    return folders;
}

bool findAssetsDir(const std::vector<std::string>& candidates, std::string& dir, std::string& error)
{
    for (const std::string& folder : candidates) {
        // With an error code, a folder that cannot be examined counts as absent and the search
        // goes on, where the other overload would throw.
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) {
            dir = folder;
            return true;
        }
    }
    error = candidates.empty() ? "cannot tell where the program is, so no asset folder (give one with --assets DIR)"
                               : "no asset folder at " + quotedList(candidates) + " (give one with --assets DIR)";
    return false;
}

bool findAssetsDir(std::string& dir, std::string& error)
{
    // The real file, so a symlink to the program in another folder still finds the tree.
    std::error_code ec;
    // When the link cannot be read, an empty path goes on, which leaves only the build tree as a
    // candidate.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
#ifdef TANK_DEV_ASSET_DIR
    const std::string buildTree = TANK_DEV_ASSET_DIR;
#else
    const std::string buildTree;
#endif
    return findAssetsDir(assetFolderCandidates(ec ? std::filesystem::path() : self, buildTree), dir, error);
}

std::string assetRepairHint()
{
#ifdef TANK_DEV_ASSET_DIR
    return "generate it again (make build)";
#else
    return "install the game again";
#endif
}

bool ensureDirectory(const std::string& dir, std::string& error)
{
    // The two codes are kept apart because is_directory() would overwrite the reason
    // create_directories() gave. That reason matters only if the folder is not there afterwards.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return true;
    }
    // Something else in the folder's place makes no error of create_directories.
    const std::string reason = made ? made.message() : std::filesystem::exists(dir, ec) ? "not a folder"
                                                                                        : "";
    error = "cannot make the folder '" + dir + "'" + (reason.empty() ? std::string() : ": " + reason);
    return false;
}

} // namespace app
