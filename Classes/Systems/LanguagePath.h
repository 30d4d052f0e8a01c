#pragma once

#include <string>

// The language folder in front of every ui/ resource: "en/" or "zh/". Set once at start-up.
extern std::string languagePath;
