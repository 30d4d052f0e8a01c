/*
 * Turns file names into full paths, and reads, parses and writes files through one shared
 * instance. A read goes down a chain: the property list readers call `getStringFromFile`, which
 * calls `getDataFromFile`, which asks `fullPathForFilename` for the path. Each stage records the
 * name only for its own kind of failure, so a file that is not found is not recorded again higher
 * up. Found paths are kept in a cache that depends on the resource root and search paths, so
 * whatever changes those must clear it.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/MissingResources.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SafeFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Far past the largest generated file (a minute of music is half a MiB); more is no asset.
constexpr std::size_t kMaxAssetBytes = 64u << 20;

std::unique_ptr<FileUtils>& instance()
{
    // Holds null until `getInstance` fills it, and again after `destroyInstance`.
    static std::unique_ptr<FileUtils> s_instance;
    return s_instance;
}

// "" stays "" (it means "the root itself"); anything else gets one trailing separator.
std::string asDirectory(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}

bool isRegularFile(const std::string& path)
{
    // The error_code overload returns false on failure, such as a folder that may not be entered,
    // where the other would throw.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Works on the text alone, without touching the disk: "/data/./img/../a.png" becomes
// "/data/a.png".
std::string normalised(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Used only when the host never sets a writable directory.
std::string defaultWritablePath()
{
    // A variable that is set but empty counts as unset, otherwise the path would start at "/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return asDirectory(std::string(xdg)) + "tankgame/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return asDirectory(std::string(home)) + ".local/share/tankgame/";
    }
    std::error_code ec;
    return asDirectory((fs::temp_directory_path(ec) / "tankgame").string());
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    auto& p = instance();
    if (!p) {
        // The constructor is private, so std::make_unique could not call it.
        p.reset(new FileUtils());
    }
    return p.get();
}

// Pointers from `getInstance` dangle after this; the next call builds a new instance with no root,
// search paths or cache.
void FileUtils::destroyInstance() { instance().reset(); }

// ---------------------------------------------------------------- paths

void FileUtils::setResourceRoot(const std::string& dir)
{
    _resourceRoot = asDirectory(dir);
    _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths.clear();
    for (const std::string& p : paths) {
        _searchPaths.push_back(asDirectory(p));
    }
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    // The separator is added before comparing, so "img" and "img/" are the same entry. A path
    // already listed keeps its place, even when `front` is set.
    const std::string dir = asDirectory(path);
    for (const std::string& existing : _searchPaths) {
        if (existing == dir) {
            return;
        }
    }
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), dir);
    // A new front path may hold a file of the same name as a cached one, so old answers no longer
    // count.
    _fullPathCache.clear();
}

void FileUtils::setWritablePath(const std::string& dir)
{
    // An empty `dir` brings back the default, which `getWritablePath` works out on each call.
    _writablePath = asDirectory(dir);
    if (!_writablePath.empty()) {
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
    }
}

std::string FileUtils::getWritablePath() const
{
    const std::string dir = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile is made again. A failure is ignored and
    // the path is returned all the same.
    fs::create_directories(dir, ec);
    return dir;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::resolveSearchPath(const std::string& path) const
{
    return isAbsolutePath(path) ? path : _resourceRoot + path;
}

std::string FileUtils::lookUp(const std::string& filename) const
{
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        // Absolute names skip the search paths and the cache.
        return isRegularFile(filename) ? filename : std::string();
    }
    if (auto it = _fullPathCache.find(filename); it != _fullPathCache.end()) {
        // Returned without looking at the disk again. Only hits are cached, so a file that appears
        // after a failed look-up is still found.
        return it->second;
    }
    auto remember = [&](const std::string& candidate) {
        const std::string full = normalised(candidate);
        _fullPathCache.emplace(filename, full);
        return full;
    };
    // The first match wins. With root "/data/" and search path "img/", "a.png" is tried as
    // "/data/img/a.png", then as "/data/a.png".
    for (const std::string& dir : _searchPaths) {
        const std::string candidate = resolveSearchPath(dir) + filename;
        if (isRegularFile(candidate)) {
            return remember(candidate);
        }
    }
    const std::string candidate = _resourceRoot + filename;
    if (isRegularFile(candidate)) {
        return remember(candidate);
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    // Recording happens here and not in `lookUp`, which `isFileExist` shares. An empty name
    // returns "" and is not recorded.
    std::string full = lookUp(filename);
    if (full.empty() && !filename.empty()) {
        MissingResources::record(filename);
    }
    return full;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !lookUp(filename).empty(); }

// ---------------------------------------------------------------- reading and writing

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const
{
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        return std::nullopt;
    }
    const SafeFile::Content file = SafeFile::read(full, kMaxAssetBytes);
    if (!file.ok()) {
        // The path was found but reading it failed, which the look-up could not have recorded.
        MissingResources::record(filename);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const
{
    auto data = getDataFromFile(filename);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const
{
    if (fullPath.empty()) {
        return false;
    }
    std::string error;
    // `fullPath` is used as given, with no search paths or writable folder put in front. The error
    // text is dropped; callers only learn whether it worked.
    return SafeFile::write(fullPath, {reinterpret_cast<const char*>(data.data()), data.size()},
                           SafeFile::Existing::Replace, error);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    return writeDataToFile(std::vector<std::uint8_t>(text.begin(), text.end()), fullPath);
}

// ---------------------------------------------------------------- property lists

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    const auto text = getStringFromFile(filename);
    if (!text) {
        return {};
    }
    auto map = PlistReader::readMap(*text);
    if (!map) {
        // The file was read but did not parse as a map; a failed read was already recorded further
        // down.
        MissingResources::record(filename);
        return {};
    }
    return std::move(*map);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    const auto text = getStringFromFile(filename);
    if (!text) {
        return {};
    }
    auto vector = PlistReader::readVector(*text);
    if (!vector) {
        MissingResources::record(filename);
        return {};
    }
    return std::move(*vector);
}

// There is no file name to record here, so text that does not parse just gives an empty map.
ValueMap FileUtils::getValueMapFromData(const std::string& xml) { return PlistReader::readMap(xml).value_or(ValueMap()); }

ValueVector FileUtils::getValueVectorFromData(const std::string& xml)
{
    return PlistReader::readVector(xml).value_or(ValueVector());
}

} // namespace eng
