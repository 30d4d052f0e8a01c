#pragma once

#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"

#include <string>

// Frame animations built from numbered sprite-frame names. Nothing is cached here: each
// call builds a new animation from the frames already in the engine's frame cache.
class AnimateHelper {
public:
    static AnimateHelper* getInstance();
    static void destroyInstance();

    // `format` with its one %d replaced by `value` (a doubled %% becomes %).
    static std::string formatName(const std::string& format, int value);

    // Frames format(0) .. format(count - 1), `delay` seconds each. Missing frames are
    // recorded by the frame cache and left out.
    eng::Ptr<eng::Animation> getAnimation(const std::string& format, int count, float delay) const;
    // Frames format(first) .. format(last), both ends included.
    eng::Ptr<eng::Animation> getAnimation(const std::string& format, int first, int last, float delay) const;
    // The same animations played once.
    eng::Ptr<eng::Animate> getAnimate(const std::string& format, int count, float delay) const;
    eng::Ptr<eng::Animate> getAnimate(const std::string& format, int first, int last, float delay) const;

private:
    AnimateHelper() = default;
};
