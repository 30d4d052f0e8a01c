/*
 * Keeps animations by name in a single instance, made on first use and made anew if asked for
 * after destroyInstance().
 */
#include "engine/sprites/AnimationCache.h"

#include "engine/platform/MissingResources.h"

#include <memory>

namespace eng {

namespace {
std::unique_ptr<AnimationCache>& instanceSlot()
{
    static std::unique_ptr<AnimationCache> instance;
    return instance;
}
} // namespace

AnimationCache* AnimationCache::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AnimationCache());
    }
    return slot.get();
}

void AnimationCache::destroyInstance() { instanceSlot().reset(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation) {
        _animations[name] = animation;
    }
}

Ptr<Animation> AnimationCache::getAnimation(const std::string& name) const
{
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        MissingResources::record(name);
        return nullptr;
    }
    // The caller gets the cached object itself, so changes to it reach its other users; clone() it
    // first for a private copy.
    return it->second;
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

} // namespace eng
