/*
 * Turns a name pattern and a range of numbers into an animation. Each number is written into the
 * pattern, the resulting name is looked up in the engine's frame cache, and the frames found go
 * into an Animation in number order; the getAnimate overloads wrap that in an Animate. The sprite
 * sheets have to be in the cache before the call, because nothing is loaded here.
 */
#include "Systems/AnimateHelper.h"

#include "engine/sprites/SpriteFrameCache.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<AnimateHelper>& instanceSlot()
{
    static std::unique_ptr<AnimateHelper> instance;
    return instance;
}

} // namespace

AnimateHelper* AnimateHelper::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AnimateHelper());
    }
    return slot.get();
}

void AnimateHelper::destroyInstance() { instanceSlot().reset(); }

std::string AnimateHelper::formatName(const std::string& format, int value)
{
    std::string out;
    out.reserve(format.size() + 4);
    bool replaced = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A % that ends the text is copied as it is, so format[i + 1] below stays inside the
        // string.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char next = format[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next == 'd' && !replaced) {
            // With value 7, "expolde_1_%d.png" gives "expolde_1_7.png"; a second %d fails the
            // replaced test and stays in the name.
            out += std::to_string(value);
            replaced = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

eng::Ptr<eng::Animation> AnimateHelper::getAnimation(const std::string& format, int count, float delay) const
{
    // A count of 5 becomes the range 0 to 4; a count of 0 becomes 0 to -1, which runs no loop and
    // leaves the frame list empty.
    return getAnimation(format, 0, count - 1, delay);
}

eng::Ptr<eng::Animation> AnimateHelper::getAnimation(const std::string& format, int first, int last,
                                                     float delay) const
{
    std::vector<eng::Ptr<eng::SpriteFrame>> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = first; i <= last; ++i) {
        if (eng::Ptr<eng::SpriteFrame> frame = cache->getSpriteFrameByName(formatName(format, i))) {
            frames.push_back(frame);
        }
    }
    return eng::Animation::create(frames, delay);
}

eng::Ptr<eng::Animate> AnimateHelper::getAnimate(const std::string& format, int count, float delay) const
{
    return eng::Animate::create(getAnimation(format, count, delay));
}

eng::Ptr<eng::Animate> AnimateHelper::getAnimate(const std::string& format, int first, int last,
                                                 float delay) const
{
    return eng::Animate::create(getAnimation(format, first, last, delay));
}
