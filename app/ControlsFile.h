#pragma once

#include "app/ControlBindings.h"

#include <cstddef>
#include <string>

namespace app {

// The controls file in the config folder: "controls.txt", and the pads' mapping file
// next to it.
class ControlsFile {
public:
    static constexpr const char* kFileName = "controls.txt";
    static constexpr const char* kPadMappingsName = "gamecontrollerdb.txt";
    // Larger than any hand-written controls file; a larger one is refused, named.
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    // Reads `dir`'s controls file; problems go to standard error, naming the file and the
    // line (escaped, so the file's bytes never reach the terminal raw), and leave those
    // actions at their defaults. With `writeDefaults` a missing file is written with the
    // defaults and comments (never over an existing one, never through a symlink).
    static ControlBindings load(const std::string& dir, bool writeDefaults);

    // Writes the whole file for `bindings` atomically (a temporary file renamed over it,
    // never written through a symlink), making the folder when it is missing.
    static bool save(const std::string& dir, const ControlBindings& bindings, std::string& error);
};

} // namespace app
