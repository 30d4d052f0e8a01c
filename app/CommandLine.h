#pragma once

#include "app/PilotStyle.h"
#include "Systems/Difficulty.h"

#include "engine/app/Application.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct BattleChoice {
    int map = 1;
    int level = 1;
};

// A scripted input for headless runs: a tap at a point (game coordinates, origin bottom
// left) or the Back key, before the given frame.
struct ScriptedPress {
    std::uint64_t frame = 0;
    bool backKey = false;
    float x = 0.0f;
    float y = 0.0f;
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
    bool practice = false;                // the battle is its boss's practice (--practice)
    std::optional<Difficulty> difficulty; // unset: as settings.txt says (headless: normal)
    bool autoplay = false;
    PilotStyle pilot = PilotStyle::Skilled; // how --autoplay plays
    std::string screenshot;
    std::string report; // a file, or "-" for standard output
    std::string record; // write the run's seed and input here
    std::string replay; // play a recorded run back and check how it ends
    std::string watch;  // play a recorded run back in a window, with its playback keys
    std::vector<ScriptedPress> presses;
    int windowWidth = 800;
    int windowHeight = 480;
    std::optional<bool> fullscreen; // unset: as the settings file says
    bool verifyAssets = false;      // check every asset file's hash at start-up
    std::optional<bool> fitScale;   // keep the 5:3 shape with bars instead of stretching
    std::string configDir;          // the controls and settings files' folder; headless runs read no
                                    // controls without it, and never the settings
    bool controls = false;          // print the active bindings and stop
    std::string renderer = "auto";  // the window's: auto, software or an SDL driver name
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error; // one line; empty when the arguments are good

    bool ok() const { return error.empty(); }
};

// One row of the help: "--window", "WxH", "window size in pixels".
struct OptionHelp {
    std::string_view name;
    std::string_view value; // empty for a switch
    std::string_view help;
};

// The arguments without the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);
// What --help prints and the manual lists, both from this one table.
std::span<const OptionHelp> optionTable();
// The program in one line: the help's first and the manual's NAME.
std::string_view programSummary();
// Lines of at most 80 columns.
std::string usageText();

} // namespace app
