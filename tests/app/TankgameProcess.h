#pragma once

#include <string>

namespace app_test {

struct Outcome {
    int exitCode = -1;
    std::string out;
};

enum class Errors { Dropped,
                    Merged };

// Runs the real program with no display and no sound device and collects its output.
Outcome runTankgame(const std::string& arguments, Errors errors = Errors::Dropped,
                    const std::string& environment = {});

} // namespace app_test
