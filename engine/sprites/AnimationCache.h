#pragma once

#include "engine/sprites/Animation.h"

#include <string>
#include <unordered_map>

namespace eng {

// Animations shared by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null, and the name recorded as missing, when there is none.
    Ptr<Animation> getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    std::size_t getAnimationCount() const { return _animations.size(); }

private:
    AnimationCache() = default;

    std::unordered_map<std::string, Ptr<Animation>> _animations;
};

} // namespace eng
