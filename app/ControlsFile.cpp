/*
 * Loads the key bindings from the config folder and falls back to the defaults when the file is
 * missing or unreadable. A missing file can be created from the defaults on the way; failing to
 * write it does not affect the bindings returned.
 */
#include "app/ControlsFile.h"

#include "app/AppPaths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

ControlBindings ControlsFile::load(const std::string& dir, bool writeDefaults)
{
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const ControlBindings defaults;
        std::string error;
        if (writeDefaults && ensureDirectory(dir, error)) {
            std::ofstream out(path);
            out << defaults.fileText();
            if (!out) {
                std::fprintf(stderr, "tankgame: cannot write the controls file '%s'\n", path.c_str());
            }
        }
        return defaults;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Opening a folder as a stream can succeed on some systems, so that case is tested separately.
    // An empty file is no error: it parses to the defaults.
    if (!in || std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "tankgame: cannot read the controls file '%s'; using the default controls\n",
                     path.c_str());
        return {};
    }
    std::vector<std::string> problems;
    ControlBindings bindings = ControlBindings::parse(text.str(), problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "tankgame: %s %s\n", path.c_str(), problem.c_str());
    }
    return bindings;
}

} // namespace app
