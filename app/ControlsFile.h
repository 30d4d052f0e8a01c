#pragma once

#include "app/ControlBindings.h"

#include <string>

namespace app {

// The controls file in the config folder: "controls.txt", and the pads' mapping file
// next to it.
class ControlsFile {
public:
    static constexpr const char* kFileName = "controls.txt";
    static constexpr const char* kPadMappingsName = "gamecontrollerdb.txt";

    // Reads `dir`'s controls file; problems go to standard error, naming the file and the
    // line, and leave those actions at their defaults. With `writeDefaults` a missing file
    // is written with the defaults and comments (never over an existing one).
    static ControlBindings load(const std::string& dir, bool writeDefaults);
};

} // namespace app
