#pragma once

#include "engine/app/Application.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BattleChoice {
    int map = 1;
    int level = 1;
};

// Everything the command line can say. Empty strings and unset optionals mean "default".
struct Options {
    std::string assetsDir;
    std::string dataDir;
    std::optional<eng::LanguageType> language;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<BattleChoice> battle;
    bool autoplay = false;
    std::string screenshot;
    std::string report; // a file, or "-" for standard output
    std::string record; // write the run's seed and input here
    std::string replay; // play a recorded run back and check how it ends
    int windowWidth = 800;
    int windowHeight = 480;
    bool fullscreen = false;
    bool fitScale = false;  // keep the 5:3 shape with bars instead of stretching
    std::string configDir;  // the controls file's folder; headless runs read none without it
    bool controls = false;  // print the active bindings and stop
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // one line; empty when the arguments are good

    bool ok() const { return error.empty(); }
};

// The arguments without the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

} // namespace app
