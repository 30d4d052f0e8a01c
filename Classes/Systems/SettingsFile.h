#pragma once

#include "Systems/Settings.h"

#include <cstddef>
#include <string>
#include <vector>

// The settings file in the config folder, beside the controls file.
class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.txt";
    // Far larger than the file ever is; a larger one is refused, named.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    static std::string pathIn(const std::string& dir);

    // Reads `dir`'s settings file: a missing one gives the defaults quietly. Each problem
    // (one that cannot be read, a broken line, an unknown option) goes into `problems`,
    // naming the file and the line; the options it touches keep their defaults.
    static Settings load(const std::string& dir, std::vector<std::string>& problems);

    // Writes the whole file atomically (a temporary file renamed over it, never written
    // through a symlink), making the folder when it is missing. False with `error` set.
    static bool save(const std::string& dir, const Settings& settings, std::string& error);
};
