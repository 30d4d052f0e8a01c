/*
 * Keeps the player's settings as a text file in a given folder: loading falls back to defaults and
 * lists what went wrong, while saving stops at the first failure and hands back its message.
 */
#include "Systems/SettingsFile.h"

#include "Systems/RecordFile.h"
#include "engine/platform/SafeFile.h"

#include <filesystem>
#include <system_error>

std::string SettingsFile::pathIn(const std::string& dir)
{
    return (std::filesystem::path(dir) / kFileName).string();
}

Settings SettingsFile::load(const std::string& dir, std::vector<std::string>& problems)
{
    const std::string path = pathIn(dir);
    const eng::SafeFile::Content file = eng::SafeFile::read(path, kMaxBytes);
    if (file.status == eng::SafeFile::Status::Missing) {
        return {};
    }
    if (!file.ok()) {
        problems.push_back(file.error + "; using the default settings");
        return {};
    }
    std::vector<std::string> lines;
    Settings settings = Settings::parse(file.bytes, lines);
    for (const std::string& line : lines) {
        problems.push_back(path + " " + line);
    }
    return settings;
}

bool SettingsFile::save(const std::string& dir, const Settings& settings, std::string& error)
{
    std::error_code ec;
    // For a folder that already exists this returns false without an error, so ec is tested and
    // not the result.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make '" + dir + "': " + ec.message();
        return false;
    }
    const std::string text = settings.fileText();
    const std::string path = pathIn(dir);
    if (!RecordFile::writeAtomically(path, text.data(), text.size(), error)) {
        error = "'" + path + "' " + error;
        return false;
    }
    return true;
}
