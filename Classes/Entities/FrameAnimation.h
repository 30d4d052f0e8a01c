#pragma once

#include "engine/sprites/Animate.h"

#include <string>

// Numbered sprite-frame names and the frame animations built from them.
namespace FrameAnimation {

// `format` with its one %d replaced by `value` (a doubled %% becomes %).
std::string formatName(const std::string& format, int value);

// Plays the frames format(first) .. format(last) once, `delay` seconds each. Missing
// frames are recorded by the frame cache and left out.
eng::Ptr<eng::Animate> animate(const std::string& format, int first, int last, float delay);

// The same, repeated until stopped.
eng::Ptr<eng::Action> loop(const std::string& format, int first, int last, float delay);

} // namespace FrameAnimation
