#include "Entities/FrameAnimation.h"

#include "engine/actions/Repeat.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <vector>

namespace FrameAnimation {

std::string formatName(const std::string& format, int value)
{
    std::string out;
    out.reserve(format.size() + 4);
    bool replaced = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char next = format[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next == 'd' && !replaced) {
            out += std::to_string(value);
            replaced = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

eng::Ptr<eng::Animate> animate(const std::string& format, int first, int last, float delay)
{
    std::vector<eng::Ptr<eng::SpriteFrame>> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = first; i <= last; ++i) {
        if (eng::Ptr<eng::SpriteFrame> frame = cache->getSpriteFrameByName(formatName(format, i))) {
            frames.push_back(frame);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, delay));
}

eng::Ptr<eng::Action> loop(const std::string& format, int first, int last, float delay)
{
    return eng::RepeatForever::create(animate(format, first, last, delay));
}

} // namespace FrameAnimation
