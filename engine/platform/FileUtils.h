#pragma once

#include "engine/platform/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Finds and reads files. A relative name is tried against each search path in order
// (each search path itself relative to the resource root unless absolute), then against
// the resource root. Every failed look-up is recorded in MissingResources.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Always ends with a separator; created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Full path of an existing file, or "" (and the name recorded) when none is found.
    // Found paths are cached until the root or the search paths change.
    std::string fullPathForFilename(const std::string& filename) const;
    // A probe: true when the look-up would succeed; records nothing.
    bool isFileExist(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);

    // Read and written through SafeFile: regular files only, at most 64 MiB, never blocking;
    // a write never follows a symlink.
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

    // XML property lists; an empty map or vector when missing or damaged.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    static ValueMap getValueMapFromData(const std::string& xml);
    static ValueVector getValueVectorFromData(const std::string& xml);

private:
    FileUtils() = default;
    std::string lookUp(const std::string& filename) const;
    std::string resolveSearchPath(const std::string& path) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

} // namespace eng
